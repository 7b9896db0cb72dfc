#pragma once

#include <QString>
#include <QWidget>
#include <limits>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tsc::app {

// What the user chose in a method's window.
struct MethodChoices {
    std::optional<double> peakTm_K;  // the maximum to take; none: the highest
    double upTo = 0.15;              // the initial rise's upper cut, a fraction of Im
    // The temperatures read, both included; infinite: that side is open.
    double from_K = -std::numeric_limits<double>::infinity();
    double to_K = std::numeric_limits<double>::infinity();
    bool maximaFromFit = false;  // the heating-rate method's maxima: the fits' own
    int peakCount = 1;           // else this many highest measured maxima per curve
};

// The settings of a classical method, in a row of its window: which peak,
// the initial rise's upper cut, the temperatures read, or the heating-rate
// method's maxima. Each part is shown only for the methods it belongs to.
// A choice, or a field left (Return or another control), is Changed.
class MethodSettingsBar : public QWidget {
    Q_OBJECT

public:
    enum Part { PeakPart = 1, CutPart = 2, RangePart = 4, MaximaPart = 8 };

    MethodSettingsBar(int parts, QWidget* parent);

    // The maxima the peak is chosen from, by rising T, and the one nearest
    // to `asked` chosen (none: 「最も高い極大」); the range emptied.
    void OfferPeaks(const std::vector<double>& maxima_K, std::optional<double> asked);
    // Whether the fits' maxima may be chosen, and then chosen; one measured
    // maximum per curve else.
    void OfferMaxima(bool fromFitAvailable);
    // Throws EConvertError with the window's sentence for a field that is no
    // number or out of its range.
    MethodChoices Read() const;

signals:
    void Changed();

private:
    void UpdateControls();

    QComboBox* m_peakBox = nullptr;
    QLineEdit* m_cutField = nullptr;
    QLineEdit* m_fromField = nullptr;
    QLineEdit* m_toField = nullptr;
    QComboBox* m_maximaBox = nullptr;
    QLabel* m_countLabel = nullptr;
    QComboBox* m_countBox = nullptr;
};

}  // namespace tsc::app
