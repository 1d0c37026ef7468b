#include "client_icon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

QIcon pngIcon(const QStringList &files)
{
    QIcon icon;
    for (const QString &file : files) {
        if (!QFile::exists(file))
            continue;
        // A reader left to guess the format asks every image-format plugin before Qt's own PNG
        // reader, loading each of them.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QIcon clientIcon(const char *name)
{
    QStringList files;
    for (int size : {16, 24, 32})
        files << QStringLiteral(":/icons/%1-%2.png").arg(QLatin1StringView(name)).arg(size);
    return pngIcon(files);
}

QIcon ClientStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // The arrows Qt's common style shows there, read from its own resources.
    const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    QStringList files;
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        // As the common style decides it: by the option, else by the application.
        const bool rtl = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        const QString stem = folder + (rtl ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-"));
        for (int size : {8, 16, 32})
            files << stem + QStringLiteral("%1.png").arg(size);
    } else if (icon == SP_ToolBarVerticalExtensionButton) {
        for (int size : {5, 10, 20})
            files << folder + QStringLiteral("toolbar-ext-v-%1.png").arg(size);
    }
    const QIcon read = files.isEmpty() ? QIcon() : pngIcon(files);
    return read.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : read;
}
