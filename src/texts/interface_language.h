#pragma once
// The language of the window's texts, and of the data it shows beside them: Russian, Kazakh or
// English. The one owner installs the translators (the project's and Qt's own texts), sets the
// default locale for dates and numbers and tells of every change; each open window takes the
// change from the LanguageChange event the translators post.

#include "records/display_language.h"

#include <QLocale>
#include <QObject>

#include <memory>

class QTranslator;

// The three a student may choose, in the order the switch offers them.
inline constexpr DisplayLanguage kInterfaceLanguages[] = {DisplayLanguage::Ru, DisplayLanguage::Kz,
                                                          DisplayLanguage::Eng};
// The language's own name for itself: "Русский", "Қазақша", "English".
QString languageName(DisplayLanguage language);

class InterfaceLanguage : public QObject
{
    Q_OBJECT
public:
    // Russian, with the locale the workstation set: what the window is before anyone chose.
    explicit InterfaceLanguage(QObject *parent = nullptr);
    ~InterfaceLanguage() override;

    DisplayLanguage current() const { return current_; }
    // Switches to language (None is Russian). Every window has retranslated itself when this returns.
    void set(DisplayLanguage language);

Q_SIGNALS:
    void changed(DisplayLanguage language);

private:
    void install(const QString &project, const QString &qt);
    void uninstall();

    DisplayLanguage current_ = DisplayLanguage::Ru;
    const QLocale workstation_;
    std::unique_ptr<QTranslator> project_, qt_;
};
