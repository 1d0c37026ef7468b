#include "media_player_window.h"

#include "ui/client_icon.h"
#include "ui/message_box.h"

#include <QEvent>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>

// Negative times count as 0 and fractions of a second are dropped: 3725999 ms is 3725 s and gives
// 01:02:05. Hours wrap at 24, so 25 hours read 01:00:00.
QString formatMediaTime(qint64 ms)
{
    if (ms < 0)
        ms = 0;
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600 % 24, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

namespace {

QToolButton *button(QWidget *parent, const char *name, const char *icon, int x)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(clientIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(x, 2, 22, 22);
    b->setAutoRaise(true);
    return b;
}

} // namespace

MediaPlayerWindow::MediaPlayerWindow(QStringList playerOptions, QWidget *parent, bool withCloseButton,
                                     const QString &vlcLibrary)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), player_(std::move(playerOptions), vlcLibrary)
{
    setObjectName(QStringLiteral("mediaPlayer"));
    setWindowTitle(QStringLiteral("mediaPlayer"));
    setFixedSize(withCloseButton ? 270 : 242, 31);
    if (withCloseButton) {
        closeButton = button(this, "closeButton", "disconnect", 244);
        closeButton->setIcon(QIcon());
        closeButton->setText(QStringLiteral("×"));
        closeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        closeButton->resize(std::max(22, closeButton->sizeHint().width()), 22);
        setFixedWidth(closeButton->geometry().right() + 1);
        connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    playButton = button(this, "playButton", "play", 5);
    pauseButton = button(this, "pauseButton", "pause", 33);
    stopButton = button(this, "stopButton", "stop", 61);
    volumeUpButton = button(this, "volumeUpButton", "volume-up", 105);
    volumeDownButton = button(this, "volumeDownButton", "volume-down", 133);
    for (QToolButton *b : {volumeUpButton, volumeDownButton}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(100);
        b->setAutoRepeatInterval(100);
    }
    QFont bold = font();
    bold.setBold(true);
    totalTimeLabel = new QLabel(QStringLiteral("00:00:00"), this);
    totalTimeLabel->setObjectName(QStringLiteral("totalTimeLabel"));
    totalTimeLabel->setFont(bold);
    totalTimeLabel->move(179, 6);
    currentTimeLabel = new QLabel(QStringLiteral("00:00:00"), this);
    currentTimeLabel->setObjectName(QStringLiteral("currentTimeLabel"));
    currentTimeLabel->setFont(bold);
    currentTimeLabel->move(179, 30);
    // Below the 31-pixel client area, as the window is laid out: only buttons and length show.
    trackSlider = new QSlider(Qt::Horizontal, this);
    trackSlider->setObjectName(QStringLiteral("trackSlider"));
    trackSlider->setGeometry(5, 30, 150, 34);
    trackSlider->setRange(0, 100);
    trackSlider->setTickPosition(QSlider::NoTicks);

    connect(playButton, &QToolButton::clicked, this, [this] { play(); });
    connect(pauseButton, &QToolButton::clicked, this, [this] { pause(); });
    connect(stopButton, &QToolButton::clicked, this, [this] { stop(); });
    connect(volumeUpButton, &QToolButton::clicked, this, [this] { raiseVolume(); });
    connect(volumeDownButton, &QToolButton::clicked, this, [this] { lowerVolume(); });
    connect(trackSlider, &QSlider::sliderPressed, this, [this] { player_.pause(); });
    connect(trackSlider, &QSlider::sliderReleased, this, [this] { player_.resume(); });
    connect(trackSlider, &QSlider::valueChanged, this, &MediaPlayerWindow::seek);
    connect(&player_, &VlcPlayer::lengthChanged, this, [this](qint64 ms) {
        totalTimeLabel->setText(formatMediaTime(ms));
        totalTimeLabel->adjustSize();
        trackSlider->setMaximum(int(std::min<qint64>(ms, INT_MAX)));
    });
    connect(&player_, &VlcPlayer::timeChanged, this, [this](qint64 ms) {
        currentTimeLabel->setText(formatMediaTime(ms));
        currentTimeLabel->adjustSize();
        trackSlider->setValue(int(std::min<qint64>(ms, INT_MAX)));
    });
    connect(&player_, &VlcPlayer::endReached, this, [this] { stop(); });
    retranslate();
}

void MediaPlayerWindow::retranslate()
{
    if (closeButton) {
        closeButton->setToolTip(hintText(tr("Закрыть"), tr("Закрыть проигрыватель (Esc)")));
        closeButton->setAccessibleName(tr("Закрыть проигрыватель"));
    }
    playButton->setToolTip(hintText(tr("Старт"), tr("Начать проигрывание")));
    pauseButton->setToolTip(hintText(tr("Пауза"), tr("Приостановить проигрывание")));
    stopButton->setToolTip(hintText(tr("Стоп"), tr("Отсановить проигрывание")));
    volumeUpButton->setToolTip(hintText(tr("Громкость"), tr("Увеличить громкость")));
    volumeDownButton->setToolTip(hintText(tr("Громкость"), tr("Уменьшить громкость")));
    if (notFound_) {
        hint_ = tr(kMediaNotFoundSource);
        setToolTip(hint_);
        setWindowTitle(hint_);
    }
}

void MediaPlayerWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void MediaPlayerWindow::setHint(const QString &path, const QString &caption)
{
    notFound_ = false;
    hint_ = path;
    setToolTip(path);
    setWindowTitle(caption);
}

void MediaPlayerWindow::setNotFound()
{
    notFound_ = true;
    retranslate();
    totalTimeLabel->setText(QStringLiteral("00:00:00"));
    currentTimeLabel->setText(QStringLiteral("00:00:00"));
}

void MediaPlayerWindow::play()
{
    if (notFound_)
        return;
    const VlcPlayer::State state = player_.state();
    // The student is told nothing: the buttons act on whatever state libVLC is left in.
    if (state == VlcPlayer::State::NotInitialised || state == VlcPlayer::State::Stopped)
        if (const Status played = player_.play(hint_); !played)
            qWarning().noquote() << "media:" << describe(played.failure());
    if (player_.state() == VlcPlayer::State::Paused)
        player_.resume();
}

void MediaPlayerWindow::pause()
{
    player_.pause();
}

void MediaPlayerWindow::stop()
{
    player_.stop();
    trackSlider->setValue(0);
}

void MediaPlayerWindow::raiseVolume()
{
    const int v = player_.volume();
    // A negative volume means there is none to change: -1 would otherwise be set to 9.
    if (v >= 0)
        player_.setVolume(v + 10);
}

void MediaPlayerWindow::lowerVolume()
{
    const int v = player_.volume();
    if (v >= 0)
        player_.setVolume(v - 10);
}

void MediaPlayerWindow::seek(int position)
{
    if (!player_.isSeekable())
        return;
    if (player_.state() == VlcPlayer::State::Paused)
        player_.setTime(position);
    currentTimeLabel->setText(formatMediaTime(player_.time()));
}

void MediaPlayerWindow::closeEvent(QCloseEvent *event)
{
    player_.stop();
    event->accept();
    // The keys go back to the test.
    if (QWidget *owner = parentWidget())
        owner->window()->activateWindow();
}
