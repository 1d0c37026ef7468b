#pragma once
// The tab "Тестовые задания": the tool panel, the question grid and the page scroll box.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
#include <QSpinBox>

class PageImage;
class PageView;
class QSplitter;
class GridView;

class TestTab : public QWidget
{
    Q_OBJECT
public:
    explicit TestTab(QWidget *parent = nullptr);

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
    PageView *oScrollBoxPDF = nullptr;
    PageImage *oImagePDFPage = nullptr;
};

// The zoom edit: steps of 5, page keys by 25.
class ZoomSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override;
};
