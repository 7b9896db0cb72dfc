/*
 * Lays out a top-level window as a vertical stack: the plot it is given, a settings row inserted
 * later, a result label, a red warnings label, then whatever MakeClosable adds. ShowResult and
 * ShowFailure both write into the two labels, and ShowFailure also blanks the plot, so the window
 * shows either a result or the reason there is none.
 */
#include "app/methods/MethodWindow.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QVBoxLayout>

#include "app/common/NamedWidgets.h"
#include "app/common/SecondaryWindow.h"

namespace tsc::app {

namespace {

// Room for the plot and four lines of result at the first opening.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 560;

}  // namespace

MethodWindow::MethodWindow(QWidget* parent, const char* name, const QString& title,
                           QCustomPlot* plot)
    : QWidget(parent, Qt::Window) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    UseWindowFont(this);
    resize(kWindowWidth, kWindowHeight);
    auto* layout = new QVBoxLayout(this);
    m_layout = layout;
    // No side or top margin, so the plot reaches the window's edges; the labels get their own side
    // margins below.
    layout->setContentsMargins(0, 0, 0, 4);
    m_plot = plot;
    plot->setParent(this);
    layout->addWidget(plot, 1);

    m_resultLabel = CreateLabel(this, "MethodResultLabel", "");
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultLabel->setWordWrap(true);
    m_warningsLabel = CreateLabel(this, "MethodWarningsLabel", "");
    m_warningsLabel->setStyleSheet(QStringLiteral("color: #a01000"));
    m_warningsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_warningsLabel->setWordWrap(true);
    // Hidden until there is a warning or failure to show, so an empty label takes no room.
    m_warningsLabel->hide();
    for (QLabel* label : {m_resultLabel, m_warningsLabel}) {
        label->setContentsMargins(6, 0, 6, 0);
        layout->addWidget(label);
    }
    MakeClosable(this, layout);
}

void MethodWindow::SetSettings(QWidget* settings) {
    settings->setParent(this);
    // Index 1 is directly after the plot at index 0 and above the two labels.
    m_layout->insertWidget(1, settings);
}

void MethodWindow::ShowFailure(const QString& sentence) {
    // Graphs and items are kept, only emptied or hidden, so the plot is blank while its setup
    // stays in place.
    for (int i = 0; i < m_plot->graphCount(); ++i)
        m_plot->graph(i)->data()->clear();
    for (int i = 0; i < m_plot->itemCount(); ++i)
        m_plot->item(i)->setVisible(false);
    m_plot->replot();
    m_resultLabel->clear();
    m_warningsLabel->setText(sentence);
    m_warningsLabel->show();
}

void MethodWindow::ShowResult(const QString& text, const QStringList& warnings) {
    m_resultLabel->setText(text);
    m_warningsLabel->setText(warnings.join(QLatin1Char('\n')));
    // Shown only when there are warnings, which also hides a failure sentence left by an earlier
    // ShowFailure.
    m_warningsLabel->setVisible(!warnings.isEmpty());
}

void MethodWindow::ShowAndRaise() {
    show();
    raise();
    activateWindow();
}

}  // namespace tsc::app
