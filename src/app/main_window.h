#pragma once
// TFormMainStudentZORAX_WEB: the tool bar in place of the caption-bar buttons, the two tabs,
// connect and disconnect, and the personal card after sign-in.

#include "app/records/session_state.h"
#include "data/connection.h"

#include <QMainWindow>

class KartTab;
class TempTestModel;
class QuestionGridModel;
class QAction;
class QTabWidget;
class TestTab;
class TFormOptionStudentZORAX_WEB;
class TFormMediaPlayer_WEB;
class TFormAbout_WEB;
struct UpdateSettings;
class WheelRouter;
class SessionController;

class TFormMainStudentZORAX_WEB : public QMainWindow
{
    Q_OBJECT
public:
    // The window borrows state and messenger for its lifetime. mainFactory reaches the
    // database for every operation; testFactory serves the options window's test.
    // mediaOptions: libVLC arguments of the media player (tests pass dummy outputs).
    // updates: where the About window's update comes from; defaults to the build settings.
    TFormMainStudentZORAX_WEB(SessionState &state, Messenger &messenger, DatabaseFactory mainFactory,
                              DatabaseFactory testFactory, QStringList mediaOptions = {},
                              const UpdateSettings *updates = nullptr, QWidget *parent = nullptr);
    ~TFormMainStudentZORAX_WEB() override;

    void EnableMainMenu(bool lEnabled);
    void EmptyImagePDF();
    void GetCurrentAtest();
    void GetWorkProcess();
    void GetCurrentSemestr(int nNum_kurs);
    void RunKartStud();
    void SetKartData(bool lVisible);
    void RefreshTempRes();

    MainConnection &connection() { return connection_; }
    SessionController *session() const { return session_; }

    // The caption-bar buttons, in their order.
    QAction *oQuickButtonConnect = nullptr;    // 0
    QAction *oQuickButtonDisconnect = nullptr; // 1
    QAction *oQuickButtonOptions = nullptr;    // 2
    QAction *oQuickButtonStatus = nullptr;     // 3, never shown
    QAction *oQuickButtonAbout = nullptr;      // 4
    QTabWidget *oPageControlMain = nullptr;
    TestTab *oTabSheetTest = nullptr;
    KartTab *oTabSheetKart = nullptr;
    TFormOptionStudentZORAX_WEB *FormOptionStudentZORAX_WEB = nullptr;
    TFormMediaPlayer_WEB *FormMediaPlayer_WEB = nullptr;
    TFormAbout_WEB *FormAbout_WEB = nullptr;

    void oBusinessSkinFormMainQuickButtons0Click(); // connect
    void oBusinessSkinFormMainQuickButtons1Click(); // disconnect
    void oSkinButtonNewDisClick();

protected:
    // While a test runs the student confirms, and the test is saved before the program ends.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolBar();
    void buildSession();
    // Binds the question grid to the test table; the grid's focus and the table's cursor follow each other.
    void bindTestGrid();

    SessionState &state_;
    Messenger &messenger_;
    MainConnection connection_;
    WheelRouter *wheelRouter_ = nullptr;
    TempTestModel *testModel_ = nullptr;
    SessionController *session_ = nullptr;
    QuestionGridModel *testGridModel_ = nullptr;
};
