#include "keyboard_layout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <xcb/xcb.h>
// The C header names a member "explicit".
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace {

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// _XKB_RULES_NAMES of the root window: rules, model, layouts, variants, options, each ending in a zero.
QStringList serverLayouts(xcb_connection_t *connection)
{
    const QByteArray name("_XKB_RULES_NAMES");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, quint16(name.size()), name.constData()), nullptr);
    if (!atom)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t *property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr);
    std::free(atom);
    if (!property)
        return {};
    const QList<QByteArray> fields =
        QByteArray(static_cast<const char *>(xcb_get_property_value(property)), xcb_get_property_value_length(property))
            .split('\0');
    std::free(property);
    return fields.size() > 2 ? QString::fromLatin1(fields.at(2)).split(u',', Qt::SkipEmptyParts) : QStringList();
}

} // namespace

KeyboardLayoutWatch::KeyboardLayoutWatch(QStringList layouts, QObject *parent)
    : QObject(parent), layouts_(std::move(layouts))
{
    if (!layouts_.isEmpty())
        watchX11();
}

KeyboardLayoutWatch::~KeyboardLayoutWatch()
{
    if (qGuiApp)
        qGuiApp->removeEventFilter(this);
}

QStringList KeyboardLayoutWatch::sessionLayouts()
{
    const QString given = qEnvironmentVariable("XKB_DEFAULT_LAYOUT");
    if (!given.isEmpty())
        return given.split(u',', Qt::SkipEmptyParts);
    xcb_connection_t *connection = x11Connection();
    return connection ? serverLayouts(connection) : QStringList();
}

QString KeyboardLayoutWatch::shortName(const QString &layout)
{
    const QString code = layout.section(u'(', 0, 0).trimmed().toLower();
    if (code == u"us" || code == u"gb")
        return QStringLiteral("EN");
    return code.toUpper();
}

QString KeyboardLayoutWatch::switchKey()
{
    static const std::pair<const char *, const char *> keys[] = {{"grp:alt_shift_toggle", "Alt+Shift"},
                                                                 {"grp:ctrl_shift_toggle", "Ctrl+Shift"},
                                                                 {"grp:win_space_toggle", "Win+Space"},
                                                                 {"grp:alt_space_toggle", "Alt+Space"},
                                                                 {"grp:caps_toggle", "CapsLock"}};
    const QStringList options = qEnvironmentVariable("XKB_DEFAULT_OPTIONS").split(u',', Qt::SkipEmptyParts);
    for (const auto &[option, key] : keys)
        if (options.contains(QString::fromLatin1(option)))
            return QString::fromLatin1(key);
    return {};
}

QString KeyboardLayoutWatch::current() const
{
    if (layouts_.isEmpty())
        return {};
    return shortName(layouts_.at(std::clamp(group_, 0, int(layouts_.size()) - 1)));
}

void KeyboardLayoutWatch::setGroup(int group)
{
    if (group == group_ || group < 0 || group >= layouts_.size())
        return;
    group_ = group;
    Q_EMIT changed(current());
}

void KeyboardLayoutWatch::noteX11State(quint32 state)
{
    setGroup(int((state >> 13) & 3));
}

void KeyboardLayoutWatch::watchX11()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xkb || !xkb->present)
        return;
    connection_ = connection;
    group_ = std::clamp(serverGroup(), 0, int(layouts_.size()) - 1);
    // The toolkit keeps XKB's state events to itself, and a switch key alone types nothing: the
    // server is asked a few times a second, a local round trip of microseconds.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] {
        if (const int group = serverGroup(); group >= 0)
            setGroup(group);
    });
    poll->start(kPollMs);
    qGuiApp->installEventFilter(this);
}

int KeyboardLayoutWatch::serverGroup() const
{
    // The toolkit has already taken XKB into use on its connection.
    xcb_xkb_get_state_reply_t *state =
        xcb_xkb_get_state_reply(connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!state)
        return -1;
    const int group = state->group;
    std::free(state);
    return group;
}

bool KeyboardLayoutWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWindowType())
        noteX11State(static_cast<QKeyEvent *>(event)->nativeModifiers());
    return QObject::eventFilter(watched, event);
}
