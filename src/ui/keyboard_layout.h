#pragma once
// The keyboard layout the student types in, for the mark beside the answer cell. The layouts
// are the session's (XKB_DEFAULT_LAYOUT, which the exam session gives its compositor, else the
// X server's own list) in XKB's group order; the active one is read from XKB on the X
// connection, and from the group every typed key carries.

#include <QObject>
#include <QStringList>

struct xcb_connection_t;

class KeyboardLayoutWatch : public QObject
{
    Q_OBJECT
public:
    // layouts: XKB layout names in group order ("us", "ru", "kz"). On X11 the watch follows the
    // keyboard from its construction.
    explicit KeyboardLayoutWatch(QStringList layouts, QObject *parent = nullptr);
    ~KeyboardLayoutWatch() override;

    // XKB_DEFAULT_LAYOUT of the environment, else the X server's layouts, else none.
    static QStringList sessionLayouts();
    // What the mark reads for an XKB layout name: "us" → "EN", "ru" → "RU", "kz" → "KZ".
    static QString shortName(const QString &layout);
    // The switch key that XKB_DEFAULT_OPTIONS names ("Alt+Shift"), or empty.
    static QString switchKey();

    // The short name of the active layout; empty when the session names none.
    QString current() const;
    void setGroup(int group);
    // A key event's X11 state: XKB puts the group in bits 13 and 14.
    void noteX11State(quint32 state);

Q_SIGNALS:
    void changed(const QString &shortName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kPollMs = 250;
    void watchX11();
    int serverGroup() const; // -1 when the server does not say

    QStringList layouts_;
    int group_ = 0;
    xcb_connection_t *connection_ = nullptr; // the toolkit's, on X11 only
};
