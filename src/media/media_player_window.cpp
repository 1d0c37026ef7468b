#include "media_player_window.h"

#include "ui/message_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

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

QToolButton *button(QWidget *parent, const char *name, QStyle::StandardPixmap icon, int x, const QString &title,
                    const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(x, 2, 22, 22);
    b->setAutoRaise(true);
    b->setToolTip(hintText(title, hint));
    return b;
}

} // namespace

TFormMediaPlayer_WEB::TFormMediaPlayer_WEB(QStringList playerOptions, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), player_(std::move(playerOptions))
{
    setObjectName(QStringLiteral("FormMediaPlayer_WEB"));
    setWindowTitle(QStringLiteral("FormMediaPlayer_WEB"));
    setFixedSize(242, 31);

    oSkinSpeedButtonStart = button(this, "oSkinSpeedButtonStart", QStyle::SP_MediaPlay, 5, QStringLiteral("Старт"),
                                   QStringLiteral("Начать проигрывание"));
    oSkinSpeedButtonPause = button(this, "oSkinSpeedButtonPause", QStyle::SP_MediaPause, 33, QStringLiteral("Пауза"),
                                   QStringLiteral("Приостановить проигрывание"));
    oSkinSpeedButtonStop = button(this, "oSkinSpeedButtonStop", QStyle::SP_MediaStop, 61, QStringLiteral("Стоп"),
                                  QStringLiteral("Отсановить проигрывание"));
    oSkinSpeedButtonVolumeUp = button(this, "oSkinSpeedButtonVolumeUp", QStyle::SP_MediaVolume, 105,
                                      QStringLiteral("Громкость"), QStringLiteral("Увеличить громкость"));
    oSkinSpeedButtonVolumeDown = button(this, "oSkinSpeedButtonVolumeDown", QStyle::SP_MediaVolumeMuted, 133,
                                        QStringLiteral("Громкость"), QStringLiteral("Уменьшить громкость"));
    for (QToolButton *b : {oSkinSpeedButtonVolumeUp, oSkinSpeedButtonVolumeDown}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(100);
        b->setAutoRepeatInterval(100);
    }
    QFont bold = font();
    bold.setBold(true);
    cxLabelTotalTime = new QLabel(QStringLiteral("00:00:00"), this);
    cxLabelTotalTime->setObjectName(QStringLiteral("cxLabelTotalTime"));
    cxLabelTotalTime->setFont(bold);
    cxLabelTotalTime->move(179, 6);
    cxLabelCurrentTime = new QLabel(QStringLiteral("00:00:00"), this);
    cxLabelCurrentTime->setObjectName(QStringLiteral("cxLabelCurrentTime"));
    cxLabelCurrentTime->setFont(bold);
    cxLabelCurrentTime->move(179, 30);
    // Below the 31-pixel client area, as the window is laid out: only buttons and length show.
    cxMediaTrackBar = new QSlider(Qt::Horizontal, this);
    cxMediaTrackBar->setObjectName(QStringLiteral("cxMediaTrackBar"));
    cxMediaTrackBar->setGeometry(5, 30, 150, 34);
    cxMediaTrackBar->setRange(0, 100);
    cxMediaTrackBar->setTickPosition(QSlider::NoTicks);

    connect(oSkinSpeedButtonStart, &QToolButton::clicked, this, [this] { oSkinSpeedButtonStartClick(); });
    connect(oSkinSpeedButtonPause, &QToolButton::clicked, this, [this] { oSkinSpeedButtonPauseClick(); });
    connect(oSkinSpeedButtonStop, &QToolButton::clicked, this, [this] { oSkinSpeedButtonStopClick(); });
    connect(oSkinSpeedButtonVolumeUp, &QToolButton::clicked, this, [this] { oSkinSpeedButtonVolumeUpClick(); });
    connect(oSkinSpeedButtonVolumeDown, &QToolButton::clicked, this, [this] { oSkinSpeedButtonVolumeDownClick(); });
    connect(cxMediaTrackBar, &QSlider::sliderPressed, this, [this] { player_.pause(); });
    connect(cxMediaTrackBar, &QSlider::sliderReleased, this, [this] { player_.resume(); });
    connect(cxMediaTrackBar, &QSlider::valueChanged, this, &TFormMediaPlayer_WEB::cxMediaTrackBarPropertiesChange);
    connect(&player_, &VlcPlayer::lengthChanged, this, [this](qint64 ms) {
        cxLabelTotalTime->setText(formatMediaTime(ms));
        cxLabelTotalTime->adjustSize();
        cxMediaTrackBar->setMaximum(int(std::min<qint64>(ms, INT_MAX)));
    });
    connect(&player_, &VlcPlayer::timeChanged, this, [this](qint64 ms) {
        cxLabelCurrentTime->setText(formatMediaTime(ms));
        cxLabelCurrentTime->adjustSize();
        cxMediaTrackBar->setValue(int(std::min<qint64>(ms, INT_MAX)));
    });
    connect(&player_, &VlcPlayer::endReached, this, [this] { oSkinSpeedButtonStopClick(); });
}

void TFormMediaPlayer_WEB::setHint(const QString &path, const QString &caption)
{
    hint_ = path;
    setToolTip(path);
    setWindowTitle(caption);
}

void TFormMediaPlayer_WEB::setNotFound()
{
    hint_ = kMediaNotFound;
    setToolTip(kMediaNotFound);
    setWindowTitle(kMediaNotFound);
    cxLabelTotalTime->setText(QStringLiteral("00:00:00"));
    cxLabelCurrentTime->setText(QStringLiteral("00:00:00"));
}

void TFormMediaPlayer_WEB::oSkinSpeedButtonStartClick()
{
    if (hint_ == kMediaNotFound)
        return;
    const VlcPlayer::State state = player_.state();
    if (state == VlcPlayer::State::NotInitialised || state == VlcPlayer::State::Stopped)
        player_.play(hint_);
    if (player_.state() == VlcPlayer::State::Paused)
        player_.resume();
}

void TFormMediaPlayer_WEB::oSkinSpeedButtonPauseClick()
{
    player_.pause();
}

void TFormMediaPlayer_WEB::oSkinSpeedButtonStopClick()
{
    player_.stop();
    cxMediaTrackBar->setValue(0);
}

void TFormMediaPlayer_WEB::oSkinSpeedButtonVolumeUpClick()
{
    const int v = player_.volume();
    if (v >= 0)
        player_.setVolume(v + 10);
}

void TFormMediaPlayer_WEB::oSkinSpeedButtonVolumeDownClick()
{
    const int v = player_.volume();
    if (v >= 0)
        player_.setVolume(v - 10);
}

void TFormMediaPlayer_WEB::cxMediaTrackBarPropertiesChange(int position)
{
    if (!player_.isSeekable())
        return;
    if (player_.state() == VlcPlayer::State::Paused)
        player_.setTime(position);
    cxLabelCurrentTime->setText(formatMediaTime(player_.time()));
}

void TFormMediaPlayer_WEB::closeEvent(QCloseEvent *event)
{
    player_.stop();
    event->accept();
}
