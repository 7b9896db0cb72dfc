/*
 * Builds the fit settings controls, places them at fixed design positions and converts between
 * them and analysis::FitSettings: Read goes one way, Show the other. The order and weights lists
 * carry their enum value as item data, the peak-count list carries the count, and the background
 * list is converted by position. Every control's change is forwarded as Changed. UpdateControls
 * enables the start table and the b box only where they apply. Numbers pass through text with the
 * locale's decimal separator in both directions.
 */
#include "app/fit/FitSettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "app/common/FormScale.h"
#include "app/common/NamedWidgets.h"
#include "app/fit/FitInputsText.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TextToFloat.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/views/FitStartTableModel.h"

namespace tsc::app {

namespace {

// Row height of the start table; together with the table's placed height, it decides how many
// starts show without scrolling.
constexpr int kStartRowHeight = 20;

// The controls are named after `prefix`: "Energy" gives EnergyLowField and so on.
RangeFields CreateRangeFields(QWidget* parent, const QString& prefix, const char* name,
                              const char* unit) {
    // The returned QByteArray lives until the end of the full expression, so each constData()
    // below is used within the call that receives it.
    const auto objectName = [&prefix](const char* part) {
        return (prefix + QString::fromLatin1(part)).toLatin1();
    };
    RangeFields fields;
    fields.name = CreateLabel(parent, objectName("RangeLabel").constData(), name);
    fields.low = Create<QLineEdit>(parent, objectName("LowField").constData());
    fields.dash = CreateLabel(parent, objectName("DashLabel").constData(), "–");
    fields.high = Create<QLineEdit>(parent, objectName("HighField").constData());
    fields.unit = CreateLabel(parent, objectName("UnitLabel").constData(), unit);
    return fields;
}

// A list whose items are `names`, each carrying the enum value of its place.
QComboBox* CreateEnumChoice(QWidget* parent, const char* name, const QStringList& names) {
    auto* box = Create<QComboBox>(parent, name);
    // The item data is the position, so `names` must list the enum's values in their numeric order
    // from zero for ChosenEnum to cast back to the right value.
    for (qsizetype i = 0; i < names.size(); ++i)
        box->addItem(names[i], static_cast<int>(i));
    return box;
}

template <typename Enum>
Enum ChosenEnum(const QComboBox* box) {
    // With no current item, currentData is invalid and toInt gives 0, so the cast yields the
    // enumerator whose value is 0.
    return static_cast<Enum>(box->currentData().toInt());
}

template <typename Enum>
void ChooseEnum(QComboBox* box, Enum value) {
    // findData gives -1 for a value that no item carries, and index -1 leaves no item chosen.
    box->setCurrentIndex(box->findData(static_cast<int>(value)));
}

double NumberOf(const QString& text) {
    // Reads with the same separator Show writes with, so a shown value reads back as the same
    // text.
    return TextToFloat(text.toStdString(), LocaleDecimalSeparator());
}

}  // namespace

FitSettingsForm::FitSettingsForm(const DesignLayout& layout, QWidget* parent) : QWidget(parent) {
    m_peakCountLabel = CreateLabel(this, "PeakCountLabel", "ピーク数");
    m_peakCountBox = Create<QComboBox>(this, "PeakCountBox");
    // 自動 carries no count: the fit chooses it.
    m_peakCountBox->addItem(QStringLiteral("自動"));
    // These items carry their count, from 1 to kMostPeaks, as data; ChosenPeakCount tells 自動 apart
    // by its missing data.
    for (int i = 1; i <= analysis::kMostPeaks; ++i)
        m_peakCountBox->addItem(QString::number(i), i);
    m_orderLabel = CreateLabel(this, "OrderLabel", "次数");
    m_orderBox = CreateEnumChoice(this, "OrderBox", PeakOrderNames());
    m_backgroundLabel = CreateLabel(this, "BackgroundLabel", "背景");
    m_backgroundBox = Create<QComboBox>(this, "BackgroundBox");
    // These items carry no data; Read and Show convert by position through BackgroundAt and
    // BackgroundIndex.
    for (qsizetype i = 0; i < BackgroundNames().size(); ++i)
        m_backgroundBox->addItem(BackgroundNames()[i]);
    m_energyRange = CreateRangeFields(this, QStringLiteral("Energy"), "E 範囲", "eV");
    m_frequencyRange = CreateRangeFields(this, QStringLiteral("Frequency"), "V 範囲", "1/s");
    m_weightsLabel = CreateLabel(this, "WeightsLabel", "重み");
    m_weightsBox = CreateEnumChoice(this, "WeightsBox", WeightingNames());

    m_startLabel = CreateLabel(this, "StartLabel", "開始値 (空欄はデータから求めます)");
    m_startModel = new FitStartTableModel(this);
    m_startTable = Create<QTableView>(this, "StartTable");
    m_startTable->setModel(m_startModel);
    m_startTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_startTable->verticalHeader()->setDefaultSectionSize(kStartRowHeight);
    // The columns stretch over the table's width; with Tab navigation off, Tab leaves the table
    // for the next control instead of moving between cells.
    m_startTable->setTabKeyNavigation(false);
    m_fixLabel = CreateLabel(this, "FixLabel", "開始値に固定");
    m_fixEBox = Create<QCheckBox>(this, "FixEBox");
    m_fixEBox->setText(QStringLiteral("E"));
    m_fixVBox = Create<QCheckBox>(this, "FixVBox");
    m_fixVBox->setText(QStringLiteral("V"));
    m_fixBBox = Create<QCheckBox>(this, "FixBBox");
    m_fixBBox->setText(QStringLiteral("b (一般次数)"));

    // Each label is placed 4 below its row's controls: 122 against 118 here, 147 against 143 in
    // the next row.
    layout.PlaceLabel(m_peakCountLabel, 8, 122);
    layout.Place(m_peakCountBox, 72, 118, 57, 20);
    layout.PlaceLabel(m_orderLabel, 144, 122);
    layout.Place(m_orderBox, 176, 118, 65, 20);
    layout.PlaceLabel(m_backgroundLabel, 256, 122);
    layout.Place(m_backgroundBox, 288, 118, 81, 20);
    // Offsets from `left`: low field at +40, dash at +92, high field at +102, unit at +154. The
    // energy range at 8 and the frequency range at 184 each get 176.
    const auto placeRange = [&](const RangeFields& range, int left) {
        layout.PlaceLabel(range.name, left, 147);
        layout.Place(range.low, left + 40, 143, 49, 20);
        layout.PlaceLabel(range.dash, left + 92, 147);
        layout.Place(range.high, left + 102, 143, 49, 20);
        layout.PlaceLabel(range.unit, left + 154, 147);
    };
    placeRange(m_energyRange, 8);
    placeRange(m_frequencyRange, 184);
    layout.PlaceLabel(m_weightsLabel, 362, 147);
    layout.Place(m_weightsBox, 392, 143, 73, 20);
    // Two rows of starts show, the others scroll.
    layout.PlaceLabel(m_startLabel, 8, 168);
    layout.Place(m_startTable, 8, 184, 281, 54);
    layout.PlaceLabel(m_fixLabel, 304, 168);
    layout.Place(m_fixEBox, 304, 184, 161, 18);
    layout.Place(m_fixVBox, 304, 202, 161, 18);
    layout.Place(m_fixBBox, 304, 220, 161, 18);

    // Connected before the Changed connections below, and Qt calls slots in connection order, so
    // the start rows already match the new count when listeners are told.
    connect(m_peakCountBox, &QComboBox::currentIndexChanged, this, [this] {
        // Without a count the number of rows is not known before the fit.
        m_startModel->SetPeakCount(ChosenPeakCount().value_or(0));
        UpdateControls();
    });
    connect(m_orderBox, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    for (QLineEdit* field :
         {m_energyRange.low, m_energyRange.high, m_frequencyRange.low, m_frequencyRange.high})
        connect(field, &QLineEdit::textChanged, this, &FitSettingsForm::Changed);
    for (QComboBox* box : {m_peakCountBox, m_orderBox, m_backgroundBox, m_weightsBox})
        connect(box, &QComboBox::currentIndexChanged, this, &FitSettingsForm::Changed);
    for (QCheckBox* box : {m_fixEBox, m_fixVBox, m_fixBBox})
        connect(box, &QCheckBox::toggled, this, &FitSettingsForm::Changed);
    connect(m_startModel, &QAbstractItemModel::dataChanged, this, &FitSettingsForm::Changed);
    // The first added item, 自動, is current after construction, so the start table begins disabled.
    UpdateControls();
}

QList<QWidget*> FitSettingsForm::TabChain() const {
    return {m_peakCountBox,
            m_orderBox,
            m_backgroundBox,
            m_energyRange.low,
            m_energyRange.high,
            m_frequencyRange.low,
            m_frequencyRange.high,
            m_weightsBox,
            m_startTable,
            m_fixEBox,
            m_fixVBox,
            m_fixBBox};
}

std::optional<int> FitSettingsForm::ChosenPeakCount() const {
    const QVariant count = m_peakCountBox->currentData();
    // 自動 was added without data, so its invalid QVariant stands for "no count".
    return count.isValid() ? std::optional(count.toInt()) : std::nullopt;
}

analysis::PeakOrder FitSettingsForm::ChosenOrder() const {
    return ChosenEnum<analysis::PeakOrder>(m_orderBox);
}

void FitSettingsForm::UpdateControls() {
    m_startTable->setEnabled(ChosenPeakCount().has_value());
    m_fixBBox->setEnabled(ChosenOrder() == analysis::PeakOrder::General);
}

analysis::FitSettings FitSettingsForm::Read() const {
    analysis::FitSettings settings;
    settings.peakCount = ChosenPeakCount();
    // Starts are read only when a count is chosen; with 自動, settings.starts keeps its
    // default-constructed value.
    if (settings.peakCount)
        settings.starts = m_startModel->Starts(LocaleDecimalSeparator());
    settings.order = ChosenOrder();
    settings.background = BackgroundAt(m_backgroundBox->currentIndex());
    settings.fixE = m_fixEBox->isChecked();
    settings.fixV = m_fixVBox->isChecked();
    // A checked box that is disabled, because the order is not general, does not fix b.
    settings.fixB = m_fixBBox->isEnabled() && m_fixBBox->isChecked();
    settings.energy_eV = {NumberOf(m_energyRange.low->text()),
                          NumberOf(m_energyRange.high->text())};
    settings.frequency_per_s = {NumberOf(m_frequencyRange.low->text()),
                                NumberOf(m_frequencyRange.high->text())};
    settings.weights = ChosenEnum<analysis::Weighting>(m_weightsBox);
    return settings;
}

void FitSettingsForm::Show(const analysis::FitSettings& settings) {
    // Index 0 is 自動; a count that no item carries gives findData -1 and leaves no item chosen.
    m_peakCountBox->setCurrentIndex(
        settings.peakCount ? m_peakCountBox->findData(*settings.peakCount) : 0);
    ChooseEnum(m_orderBox, settings.order);
    // Each setter emits its own change signal, so showing settings sends Changed once for every
    // control it alters.
    m_backgroundBox->setCurrentIndex(BackgroundIndex(settings.background));
    m_fixEBox->setChecked(settings.fixE);
    m_fixVBox->setChecked(settings.fixV);
    m_fixBBox->setChecked(settings.fixB);
    const auto showRange = [](const RangeFields& fields, const analysis::ValueRange& range) {
        fields.low->setText(
            QString::fromStdString(NumberToText(range.low, LocaleDecimalSeparator())));
        fields.high->setText(
            QString::fromStdString(NumberToText(range.high, LocaleDecimalSeparator())));
    };
    showRange(m_energyRange, settings.energy_eV);
    showRange(m_frequencyRange, settings.frequency_per_s);
    ChooseEnum(m_weightsBox, settings.weights);
}

void FitSettingsForm::RewriteDefaultsWithSeparator(char previous, char current) {
    // A field is rewritten only when its text equals the default as NumberToText writes it with
    // `previous`. A typed value stays, even one equal in number but written differently.
    const std::pair<QLineEdit*, double> defaults[] = {
        {m_energyRange.low, analysis::kDefaultEnergyRange.low},
        {m_energyRange.high, analysis::kDefaultEnergyRange.high},
        {m_frequencyRange.low, analysis::kDefaultFrequencyRange.low},
        {m_frequencyRange.high, analysis::kDefaultFrequencyRange.high}};
    for (const auto& [field, value] : defaults)
        if (field->text() == QString::fromStdString(NumberToText(value, previous)))
            field->setText(QString::fromStdString(NumberToText(value, current)));
}

}  // namespace tsc::app
