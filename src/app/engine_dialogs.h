#pragma once
// The sign-in and chooser dialogs as views of the exam engine: what the student does there goes
// to the engine, and what the engine answers shows there. Nothing else joins them.

class DisciplineChooserDialog;
class ExamEngine;
class SignInDialog;

void bindSignIn(SignInDialog &dialog, ExamEngine &engine);
// The chooser asks the engine for today's list at once.
void bindChooser(DisciplineChooserDialog &chooser, ExamEngine &engine);
