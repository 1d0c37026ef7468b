#include "welcome_notice.h"

#include <QLabel>

QString welcomeText()
{
    return QStringLiteral(
        "<p style='font-size:15pt'><b>Чтобы начать экзамен, нажмите Ctrl+L</b> или первую кнопку вверху слева "
        "(«Подключиться к SQL серверу») и введите свой ИКС и фамилию.</p>"
        "<p style='font-size:15pt'><b>Емтиханды бастау үшін Ctrl+L басыңыз</b> немесе жоғарғы сол жақтағы бірінші "
        "батырманы («Подключиться к SQL серверу») басып, ИКС пен тегіңізді енгізіңіз.</p>"
        "<p style='font-size:15pt'><b>To begin the exam, press Ctrl+L</b> or the first button at the top left "
        "(«Подключиться к SQL серверу») and enter your IKS and surname.</p>"
        "<p style='font-size:11pt'>Раскладка клавиатуры (EN, RU, KZ): Alt+Shift. "
        "Пернетақта тілі: Alt+Shift. Keyboard layout: Alt+Shift.</p>");
}

QLabel *makeWelcomeNotice(QWidget *parent)
{
    auto *notice = new QLabel(welcomeText(), parent);
    notice->setObjectName(QStringLiteral("welcomeNotice"));
    notice->setTextFormat(Qt::RichText);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setMargin(40);
    return notice;
}
