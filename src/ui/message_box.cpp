#include "message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace {

// The window the box belongs to: the modal dialog in front, else the active window.
QWidget *owner()
{
    // A modal dialog blocks the windows beneath it, so the box must belong to the dialog to stay
    // in front of it. With no active window either, the result is null and the box has no parent.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// QMessageBox sizes itself to its text alone; a spacer across its grid keeps the title whole.
void keepTitleWhole(QMessageBox &box)
{
    // The spacer goes into a new last row across all columns with no height, so it only forces a
    // minimum width; the grid takes ownership of it. With another kind of layout the box keeps its
    // usual size.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(
            new QSpacerItem(titleBarWidth(&box, box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
}

// The exam session's compositor keeps an X11 window at the size it was made with, and a box
// sizes itself to its text only as it is shown: it is sized unseen first and then made anew.
void execAtFinalSize(QMessageBox &box)
{
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    box.hide();
    box.setAttribute(Qt::WA_DontShowOnScreen, false);
    if (QWindow *window = box.windowHandle())
        window->destroy();
    box.exec();
}

void showBox(const QString &caption, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, owner());
    keepTitleWhole(box);
    box.setDefaultButton(box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole));
    execAtFinalSize(box);
}

} // namespace

MessageBox::MessageBox(const QString &caption) : caption_(caption) {}

void MessageBox::information(const QString &text)
{
    if (interceptor_)
        return interceptor_->information(text);
    showBox(caption_, QMessageBox::Information, text);
}

void MessageBox::error(const QString &text)
{
    if (interceptor_)
        return interceptor_->error(text);
    showBox(caption_, QMessageBox::Critical, text);
}

bool MessageBox::confirm(const QString &text)
{
    if (interceptor_)
        return interceptor_->confirm(text);
    QMessageBox box(QMessageBox::Question, caption_, text, QMessageBox::NoButton, owner());
    keepTitleWhole(box);
    QPushButton *yes = box.addButton(QCoreApplication::translate("MessageBox", "&Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QCoreApplication::translate("MessageBox", "&Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    execAtFinalSize(box);
    return box.clickedButton() == yes;
}

int titleBarWidth(const QWidget *window, const QString &title)
{
    QFont font = window->font();
    font.setBold(true); // window managers set titles bold more often than not
    // A title 200 pixels wide in bold asks for 320, leaving 120 for the icon and the buttons.
    return QFontMetrics(font).horizontalAdvance(title) + 120;
}

QString hintText(const QString &hint)
{
    // Works on a copy since replace() changes the string in place; "a@b" becomes two lines.
    return QString(hint).replace(u'@', u'\n');
}

QString hintText(const QString &title, const QString &hint)
{
    // Only the hint has its "@" replaced; one in the title stays as it is.
    return title + u'\n' + hintText(hint);
}
