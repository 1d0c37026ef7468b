#pragma once
// The tab "Тестовые задания": the tool panel, the question grid and the page scroll box.

#include <QImage>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class GridView;

class TestTab : public QWidget
{
    Q_OBJECT
public:
    explicit TestTab(QWidget *parent = nullptr);

    // The blank page: a white 1191 x 1683 bitmap shown at the current zoom.
    void EmptyImagePDF();
    // Shows a page bitmap at the integer parts of (pixels x zoom / 150).
    void showPage(const QImage &page);

    QPushButton *oSkinButtonNewDis = nullptr;
    QPushButton *oSkinButtonPrev = nullptr;
    QPushButton *oSkinButtonPrevPage = nullptr;
    QLabel *oSkinStdLabelCurrentPage = nullptr;
    QLabel *oSkinStdLabelEndPage = nullptr;
    QPushButton *oSkinButtonNextPage = nullptr;
    QPushButton *oSkinButtonNext = nullptr;
    QSpinBox *oSpinEditZoom = nullptr;
    QLineEdit *oTextEdit_TimerTest = nullptr;
    QPushButton *oSkinButtonCancelTest = nullptr;
    QLabel *oSkinStdLabelNameSpec = nullptr;
    QSplitter *RzSplitterMain = nullptr;
    GridView *oViewTest = nullptr;
    QScrollArea *oScrollBoxPDF = nullptr;
    QLabel *oImagePDFPage = nullptr;

private:
    QImage page_;
};
