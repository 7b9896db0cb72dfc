#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/dielectric/DielectricInputs.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tsc::app {

// A window of its own for one dielectric analysis, beside the main window as
// the classical methods' are: its settings at the top, computed again at each
// change; the picture; the result's lines (selectable, to copy); the warnings
// in the page's warning colour. What keeps the analysis from a result (a
// setting that is no number, a curve it refuses) stands in the result's place
// in that colour, so that typing never meets an error box.
class DielectricWindow : public QWidget {
    Q_OBJECT

public:
    using InputsSource = std::function<DielectricInputs()>;

    // The window computes again whenever a setting changes and when Refresh
    // is called; it reads the curves and S through `inputs` each time.
    DielectricWindow(QWidget* parent, const char* name, const QString& title, InputsSource inputs);

    // Computes with the inputs as they are now, then shows and raises the window.
    void ShowAndRaise();
    // Computes again while the window is shown (the curves, B or S changed).
    void Refresh();

    QString ResultText() const;
    QString WarningsText() const;

protected:
    // Settings go into this grid, captions at the left of their fields.
    QGridLayout* Settings() const { return m_settings; }
    // The picture and whatever goes with it (tables) go here, in order.
    QVBoxLayout* Body() const { return m_body; }
    // A field of the settings at (row, column): caption, field, unit.
    QLineEdit* AddField(int row, int column, const char* name, const QString& caption,
                        const QString& unit, const QString& text = {});

    // The analysis itself: reads the settings and `inputs`, shows the picture
    // and calls ShowResult; throws for what keeps it from a result.
    virtual void Compute(const DielectricInputs& inputs) = 0;
    // What keeps the analysis from showing anything: the picture is emptied.
    virtual void ClearPicture() = 0;
    void ShowResult(const QString& text, const QStringList& warnings);

    // The number in `field`, or none when it is empty; throws a sentence naming
    // `caption` when it is no number.
    static std::optional<double> OptionalNumber(const QLineEdit* field, const QString& caption);
    static std::optional<double> OptionalNumber(const QString& text, const QString& caption);
    static double Number(const QLineEdit* field, const QString& caption);

    // The curve chosen on the page 「フィット」, its B and S; each throws the
    // sentence of what is missing.
    static const DielectricCurve& ChosenCurve(const DielectricInputs& inputs);
    static double RateOf(const DielectricCurve& curve);
    static double AreaOf(const DielectricInputs& inputs);

    void ComputeNow();

private:
    void ShowProblem(const QString& problem);

    InputsSource m_inputs;
    QGridLayout* m_settings;
    QVBoxLayout* m_body;
    QLabel* m_resultLabel;
    QLabel* m_warningsLabel;
};

// A sentence for the window that keeps an analysis from its result.
struct DielectricProblem {
    QString sentence;
};

}  // namespace tsc::app
