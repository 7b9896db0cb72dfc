/*
 * Gives each dielectric analysis window its frame and error handling: the constructor lays out a
 * settings grid, a body, a result label and a warnings label and adds the close button; subclasses
 * fill grid and body and implement Compute and ClearPicture. Every computation goes through
 * ComputeNow, called by ShowAndRaise, by Refresh and by each change of a field while the window is
 * shown; it fetches fresh inputs and turns what Compute throws into a sentence in the result
 * label. The static helpers read fields, the chosen curve, B and S, and throw DielectricProblem
 * with the sentence to show when a value is missing or unusable.
 */
#include "app/dielectric/DielectricWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "analysis/dielectric/DepolarizationError.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/methods/MethodError.h"
#include "app/common/NamedWidgets.h"
#include "app/common/SecondaryWindow.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TextToFloat.h"
#include "presentation/charts/ChartFont.h"
#include "presentation/messages/DielectricMessagesJa.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"

namespace tsc::app {

namespace {

// Room for the settings, the plot and five lines of result at the first opening.
constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 640;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

DielectricWindow::DielectricWindow(QWidget* parent, const char* name, const QString& title,
                                   InputsSource inputs)
    : QWidget(parent, Qt::Window), m_inputs(std::move(inputs)) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    // A window takes the application's font, not its parent's.
    QFont gothic = font();
    // Only the family is replaced; size and style stay as font() gives them.
    gothic.setFamily(GothicFamily());
    setFont(gothic);
    // Only the first size; a subclass may resize again, as the 部分昇温法 window does to 700 × 820.
    resize(kWindowWidth, kWindowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 4);
    m_settings = new QGridLayout;
    m_settings->setContentsMargins(6, 0, 6, 0);
    layout->addLayout(m_settings);
    m_body = new QVBoxLayout;
    // The body alone gets stretch, so extra height goes to the picture while the settings and the
    // labels keep their natural height.
    layout->addLayout(m_body, 1);

    m_resultLabel = CreateLabel(this, "DielectricResultLabel", "");
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultLabel->setWordWrap(true);
    m_warningsLabel = CreateLabel(this, "DielectricWarningsLabel", "");
    m_warningsLabel->setStyleSheet(QStringLiteral("color: #a01000"));
    m_warningsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_warningsLabel->setWordWrap(true);
    // Hidden until ShowResult gets warnings; WarningsText returns empty while it is hidden.
    m_warningsLabel->hide();
    for (QLabel* label : {m_resultLabel, m_warningsLabel}) {
        label->setContentsMargins(6, 0, 6, 0);
        layout->addWidget(label);
    }
    // Added last, so the close button sits below the result and warnings.
    MakeClosable(this, layout);
}

QLineEdit* DielectricWindow::AddField(int row, int column, const char* name, const QString& caption,
                                      const QString& unit, const QString& text) {
    auto* label = new QLabel(caption, this);
    auto* field = Create<QLineEdit>(this, name);
    field->setText(text);
    auto* unitLabel = new QLabel(unit, this);
    // Each field column takes three grid columns: column c puts its caption at 3c, the field at 3c
    // + 1 and the unit at 3c + 2, e.g. column 2 fills grid columns 6 to 8.
    m_settings->addWidget(label, row, 3 * column);
    m_settings->addWidget(field, row, 3 * column + 1);
    m_settings->addWidget(unitLabel, row, 3 * column + 2);
    connect(field, &QLineEdit::textChanged, this, [this] {
        // A hidden window does not compute on changes; ShowAndRaise computes before showing it.
        if (isVisible())
            ComputeNow();
    });
    return field;
}

void DielectricWindow::ShowAndRaise() {
    // Computing before show() keeps the window from appearing with an old or empty result.
    ComputeNow();
    show();
    raise();
    activateWindow();
}

void DielectricWindow::Refresh() {
    if (isVisible())
        ComputeNow();
}

QString DielectricWindow::ResultText() const {
    return m_resultLabel->text();
}

QString DielectricWindow::WarningsText() const {
    return m_warningsLabel->isHidden() ? QString() : m_warningsLabel->text();
}

void DielectricWindow::ShowResult(const QString& text, const QStringList& warnings) {
    m_resultLabel->setText(text);
    // Drops the warning colour a previous ShowProblem gave the result label.
    m_resultLabel->setStyleSheet({});
    m_warningsLabel->setText(warnings.join(QLatin1Char('\n')));
    m_warningsLabel->setVisible(!warnings.isEmpty());
}

void DielectricWindow::ShowProblem(const QString& problem) {
    // The picture is emptied first, so an old chart never stands beside a problem sentence.
    ClearPicture();
    m_resultLabel->setText(problem);
    m_resultLabel->setStyleSheet(QStringLiteral("color: #a01000"));
    m_warningsLabel->clear();
    m_warningsLabel->hide();
}

void DielectricWindow::ComputeNow() {
    const char separator = LocaleDecimalSeparator();
    try {
        // m_inputs is called anew at each computation, so the result follows the curves, B and S
        // as they are now.
        Compute(m_inputs());
    } catch (const DielectricProblem& problem) {
        ShowProblem(problem.sentence);
    } catch (const analysis::DepolarizationError& error) {
        ShowProblem(Text(DepolarizationErrorJapanese(error, separator)));
    } catch (const analysis::MethodError& error) {
        ShowProblem(Text(MethodErrorJapanese(error)));
    } catch (const analysis::FitError& error) {
        ShowProblem(Text(FitErrorJapanese(error)));
    } catch (const Exception& error) {
        ShowProblem(Text(error.Message()));
    } catch (const std::bad_alloc&) {
        ShowProblem(QStringLiteral("メモリが足りないため計算できませんでした"));
    } catch (const std::exception& error) {
        ShowProblem(QStringLiteral("計算できませんでした (%1)").arg(Text(error.what())));
    }
}

std::optional<double> DielectricWindow::OptionalNumber(const QLineEdit* field,
                                                       const QString& caption) {
    return OptionalNumber(field->text(), caption);
}

std::optional<double> DielectricWindow::OptionalNumber(const QString& text,
                                                       const QString& caption) {
    // A field of spaces counts as empty: no value rather than a parse error.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        // Parsed with the locale's decimal separator, the one the windows print with, so their own
        // defaults read back.
        return TextToFloat(text.toStdString(), LocaleDecimalSeparator());
    } catch (const EOverflow&) {
        throw DielectricProblem{
            QStringLiteral("%1「%2」は扱える数の範囲を超えています").arg(caption, text)};
    } catch (const Exception&) {
        throw DielectricProblem{QStringLiteral("%1「%2」は数ではありません").arg(caption, text)};
    }
}

const DielectricCurve& DielectricWindow::ChosenCurve(const DielectricInputs& inputs) {
    if (inputs.curves.empty())
        throw DielectricProblem{QStringLiteral("ページ「フィット」で測定データを開いてください")};
    // A chosen index past the end falls back to the last curve, as DielectricPage's label does.
    return inputs.curves[std::min(inputs.chosen, inputs.curves.size() - 1)];
}

double DielectricWindow::RateOf(const DielectricCurve& curve) {
    if (!curve.heatingRate_K_per_min)
        throw DielectricProblem{curve.rateProblem};
    // The negated test refuses zero, negatives and NaN alike.
    if (!(*curve.heatingRate_K_per_min > 0))
        throw DielectricProblem{
            QStringLiteral("「%1」の昇温速度 B は正の数にしてください").arg(curve.file)};
    return *curve.heatingRate_K_per_min;
}

double DielectricWindow::AreaOf(const DielectricInputs& inputs) {
    if (!inputs.area_mm2)
        throw DielectricProblem{inputs.areaProblem};
    // Same test as for B: zero, negative and NaN S are refused.
    if (!(*inputs.area_mm2 > 0))
        throw DielectricProblem{
            QStringLiteral("S キャパシタ断面積は正の数にしてください (シミュレーションの欄)")};
    return *inputs.area_mm2;
}

double DielectricWindow::Number(const QLineEdit* field, const QString& caption) {
    const std::optional<double> value = OptionalNumber(field, caption);
    // Unlike OptionalNumber, an empty field is an error here, naming `caption`.
    if (!value)
        throw DielectricProblem{QStringLiteral("%1を入力してください").arg(caption)};
    return *value;
}

}  // namespace tsc::app
