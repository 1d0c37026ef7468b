#include "outcome_text.h"

QString texts::media(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::MediaPlayerUnavailable:
        return QUIZ_TEXT("media", "Проигрыватель недоступен: библиотека libVLC или её модули не загружаются.");
    case OutcomeCode::MediaFileNotOpened:
        return QUIZ_TEXT("media", "Файл %1 не удалось открыть для воспроизведения.").arg(arg(o, 0));
    default:
        return {};
    }
}
