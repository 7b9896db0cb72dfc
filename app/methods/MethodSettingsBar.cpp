/*
 * Builds a row of optional controls chosen by a bitmask of parts, and turns their contents back
 * into a MethodChoices value. The constructor creates only the widgets whose part bit is set and
 * leaves the others null, so each member function checks a part's pointer before touching it.
 * OfferPeaks and OfferMaxima refill the controls without emitting Changed, because the controls
 * reach Changed only through activated and editingFinished, which respond to the user and not to
 * setCurrentIndex or clear. Read parses the number fields with the locale's decimal separator and
 * throws EConvertError with a Japanese sentence for a value that is no number or out of range.
 */
#include "app/methods/MethodSettingsBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <cmath>

#include "app/common/NamedWidgets.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TextToFloat.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"

namespace tsc::app {

namespace {

// The heating-rate method reads at most this many maxima per curve.
constexpr int kMostMaxima = 6;
constexpr int kNumberFieldWidth = 56;

// A fixed-width line edit whose placeholder stands in for an empty value, as 「最初」 and 「最後」 do for
// an open end of the range.
QLineEdit* NumberField(QWidget* parent, const char* name, const QString& placeholder) {
    auto* field = Create<QLineEdit>(parent, name);
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(kNumberFieldWidth);
    return field;
}

// The field's number; `whenEmpty` for an empty field.
double NumberIn(const QLineEdit* field, const QString& name, double whenEmpty) {
    // Surrounding spaces are dropped first, so a field holding only blanks counts as empty and
    // gives `whenEmpty`.
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return whenEmpty;
    try {
        return TextToFloat(text.toStdString(), LocaleDecimalSeparator());
    } catch (const EConvertError&) {
        // The converter's own message is replaced by one that names the field and quotes its text,
        // for example 上限「abc」は数ではありません.
        throw EConvertError(
            QStringLiteral("%1「%2」は数ではありません").arg(name, text).toStdString());
    }
}

}  // namespace

// Parts are laid out left to right in a fixed order (peak, cut, range, maxima) for whichever bits
// are set in `parts`.
MethodSettingsBar::MethodSettingsBar(int parts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MethodSettingsBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    // Shared by the controls whose change needs no other update; the maxima box has its own slot
    // because it must also enable or disable the count.
    const auto changed = [this] { emit Changed(); };
    if (parts & PeakPart) {
        row->addWidget(CreateLabel(this, "PeakChoiceLabel", "ピーク"));
        m_peakBox = Create<QComboBox>(this, "PeakChoiceBox");
        connect(m_peakBox, &QComboBox::activated, this, changed);
        row->addWidget(m_peakBox);
        row->addSpacing(12);
    }
    if (parts & CutPart) {
        row->addWidget(CreateLabel(this, "CutLabel", "上限"));
        m_cutField = NumberField(this, "CutField", {});
        // Starts at 15, the same percent Read takes for an empty field and the 0.15 default of
        // MethodChoices::upTo.
        m_cutField->setText(QString::fromStdString(NumberToText(15, LocaleDecimalSeparator())));
        m_cutField->setToolTip(QStringLiteral("初期上昇の範囲の上限。極大の高さに対する %"));
        connect(m_cutField, &QLineEdit::editingFinished, this, changed);
        row->addWidget(m_cutField);
        row->addWidget(CreateLabel(this, "CutUnitLabel", "% (極大に対して)"));
        row->addSpacing(12);
    }
    if (parts & RangePart) {
        row->addWidget(CreateLabel(this, "RangeLabel", "温度範囲"));
        m_fromField = NumberField(this, "RangeFromField", QStringLiteral("最初"));
        m_toField = NumberField(this, "RangeToField", QStringLiteral("最後"));
        for (QLineEdit* field : {m_fromField, m_toField}) {
            field->setToolTip(QStringLiteral("この温度範囲の点だけを使います。空欄は曲線の端まで"));
            connect(field, &QLineEdit::editingFinished, this, changed);
        }
        row->addWidget(m_fromField);
        row->addWidget(CreateLabel(this, "RangeDashLabel", "–"));
        row->addWidget(m_toField);
        row->addWidget(CreateLabel(this, "RangeUnitLabel", "K"));
    }
    if (parts & MaximaPart) {
        row->addWidget(CreateLabel(this, "MaximaLabel", "極大"));
        m_maximaBox = Create<QComboBox>(this, "MaximaSourceBox");
        m_maximaBox->addItems(
            {QStringLiteral("各曲線のフィットから"), QStringLiteral("各曲線の測定値から")});
        // The count only matters for measured maxima, so it is enabled or disabled to match before
        // the owner reruns the method.
        connect(m_maximaBox, &QComboBox::activated, this, [this] {
            UpdateControls();
            emit Changed();
        });
        row->addWidget(m_maximaBox);
        row->addSpacing(12);
        m_countLabel = CreateLabel(this, "MaximaCountLabel", "ピーク数");
        m_countBox = Create<QComboBox>(this, "MaximaCountBox");
        // Each item carries its count as data, which Read takes back with currentData; index 0 is
        // a count of 1.
        for (int count = 1; count <= kMostMaxima; ++count)
            m_countBox->addItem(QString::number(count), count);
        m_countBox->setToolTip(QStringLiteral("各曲線から読む極大の数 (高いものから)"));
        connect(m_countBox, &QComboBox::activated, this, changed);
        row->addWidget(m_countLabel);
        row->addWidget(m_countBox);
    }
    row->addStretch(1);
}

// Rebuilt with signals blocked: index 0 stands for the highest maximum, and each later index holds
// one maximum's temperature as data. The maximum nearest to `asked` wins by absolute distance, and
// the strict comparison keeps the first one on a tie. For example, maxima 350 K and 410 K with
// `asked` at 400 K select index 2. With no `asked`, or no maxima, index 0 stays chosen.
void MethodSettingsBar::OfferPeaks(const std::vector<double>& maxima_K,
                                   std::optional<double> asked) {
    if (m_peakBox != nullptr) {
        const QSignalBlocker blocker(m_peakBox);
        m_peakBox->clear();
        m_peakBox->addItem(QStringLiteral("最も高い極大"));
        int nearest = 0;
        double distance = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < maxima_K.size(); ++i) {
            const double T = maxima_K[i];
            m_peakBox->addItem(
                QString::fromStdString(FixedText(T, 1, LocaleDecimalSeparator()) + " K"), T);
            if (asked && std::fabs(T - *asked) < distance) {
                distance = std::fabs(T - *asked);
                nearest = static_cast<int>(i) + 1;
            }
        }
        m_peakBox->setCurrentIndex(nearest);
    }
    // Both range fields are created together, so testing one is enough; emptying them opens the
    // range to the whole new curve.
    if (m_fromField != nullptr) {
        m_fromField->clear();
        m_toField->clear();
    }
}

void MethodSettingsBar::OfferMaxima(bool fromFitAvailable) {
    if (m_maximaBox == nullptr)
        return;
    auto* items = qobject_cast<QStandardItemModel*>(m_maximaBox->model());
    // The cast succeeds for the QStandardItemModel a plain QComboBox uses by default; with any
    // other model the fit item simply stays enabled.
    if (items != nullptr)
        items->item(0)->setEnabled(fromFitAvailable);
    m_maximaBox->setCurrentIndex(fromFitAvailable ? 0 : 1);
    // The count goes back to its first item, a single maximum, on each offer.
    m_countBox->setCurrentIndex(0);
    UpdateControls();
}

void MethodSettingsBar::UpdateControls() {
    // Dereferences the maxima box, count label and count box unchecked, so it must only run when
    // the maxima part exists.
    const bool measured = m_maximaBox->currentIndex() == 1;
    m_countLabel->setEnabled(measured);
    m_countBox->setEnabled(measured);
}

MethodChoices MethodSettingsBar::Read() const {
    // Each part present overwrites its field; a part that is absent leaves the MethodChoices
    // default.
    MethodChoices choices;
    // Index 0 means the highest maximum, so peakTm_K stays empty.
    if (m_peakBox != nullptr && m_peakBox->currentIndex() > 0)
        choices.peakTm_K = m_peakBox->currentData().toDouble();
    if (m_cutField != nullptr) {
        const double percent = NumberIn(m_cutField, QStringLiteral("上限"), 15);
        // Written as a negated range so that NaN, which fails both comparisons, is rejected too; a
        // valid 15 becomes upTo 0.15.
        if (!(percent > 0 && percent < 100))
            throw EConvertError(
                QStringLiteral("上限は 0 より大きく 100 より小さい % にしてください")
                    .toStdString());
        choices.upTo = percent / 100;
    }
    if (m_fromField != nullptr) {
        // An empty end falls back to the infinite default, leaving that side open; equal ends are
        // rejected as well as reversed ones.
        choices.from_K = NumberIn(m_fromField, QStringLiteral("温度範囲の下限"), choices.from_K);
        choices.to_K = NumberIn(m_toField, QStringLiteral("温度範囲の上限"), choices.to_K);
        if (!(choices.from_K < choices.to_K))
            throw EConvertError(
                QStringLiteral("温度範囲は下限を上限より低くしてください").toStdString());
    }
    if (m_maximaBox != nullptr) {
        choices.maximaFromFit = m_maximaBox->currentIndex() == 0;
        choices.peakCount = m_countBox->currentData().toInt();
    }
    return choices;
}

}  // namespace tsc::app
