#pragma once
// The client's icons, kept with the program: the same on every desktop, and no icon-theme
// search at start-up (the first one cost more than the whole tool bar).

#include <QIcon>
#include <QProxyStyle>

// name: the icon's file stem under :/icons, e.g. "connect"; every size kept is added.
QIcon clientIcon(const char *name);

// The PNG files that are there, each one size of the icon.
QIcon pngIcon(const QStringList &files);

// The application's style, whose tool bars' extension buttons take their arrows as PNG files: the
// style's own way asks every image-format plugin first, loading all of them (with their libraries)
// for the first tool bar.
class ClientStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
