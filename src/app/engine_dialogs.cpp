#include "engine_dialogs.h"

#include "assembly/discipline_chooser_dialog.h"
#include "exam/exam_engine.h"
#include "student/sign_in_dialog.h"

void bindSignIn(SignInDialog &dialog, ExamEngine &engine)
{
    QObject::connect(&dialog, &SignInDialog::checkWanted, &engine, &ExamEngine::checkSignIn);
    QObject::connect(&dialog, &SignInDialog::continueWanted, &engine, &ExamEngine::continueSignIn);
    QObject::connect(&engine, &ExamEngine::signInChecked, &dialog, &SignInDialog::showCheck);
    QObject::connect(&engine, &ExamEngine::signInAccepted, &dialog, &QDialog::accept);
}

void bindChooser(DisciplineChooserDialog &chooser, ExamEngine &engine)
{
    QObject::connect(&engine, &ExamEngine::waitingChanged, &chooser, &DisciplineChooserDialog::setWaiting);
    QObject::connect(&engine, &ExamEngine::disciplinesRead, &chooser, &DisciplineChooserDialog::showDisciplines);
    QObject::connect(&engine, &ExamEngine::choiceMade, &chooser, &QDialog::accept);
    QObject::connect(&chooser, &DisciplineChooserDialog::startWanted, &engine, &ExamEngine::start);
    QObject::connect(&chooser, &QDialog::finished, &engine, &ExamEngine::leaveChoice);
    engine.choose();
}
