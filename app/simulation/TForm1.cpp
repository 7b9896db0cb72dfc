/*
 * Builds the main window and routes its events. The constructor creates every widget at design
 * coordinates, scaled by the font's pixel height, then wires the buttons, the fit page's
 * carry-over signals, drops and locale changes. Button1 runs one calculation that reports back
 * through OnPoint: each point is stored in m_runPoints, appended to the listing in Memo1, then
 * drawn on the chart. Button2 writes either the listing text or the chart's points as CSV. A
 * carry-over from the fit page overwrites six fields and keeps their old texts for UndoCarryOver.
 * While m_carriedOver is set, each run's points are also sent back to the fit page.
 */
#include "app/simulation/TForm1.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "app/application/ApplicationTitle.h"
#include "app/application/ErrorBox.h"
#include "app/common/FormScale.h"
#include "app/common/NamedWidgets.h"
#include "app/common/ResultFile.h"
#include "app/dielectric/DielectricPage.h"
#include "app/fit/FitPage.h"
#include "app/simulation/ExpOverflowReport.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscParameters.h"
#include "core/TscRun.h"
#include "presentation/charts/ResultChart.h"
#include "presentation/charts/ResultChartSeries.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/saving/FileDialog.h"
#include "presentation/saving/SavePathDialog.h"
#include "presentation/views/ListingView.h"
#include "presentation/views/LocaleChangeWatcher.h"

namespace tsc::app {

namespace {

// Design sizes in pixels. The client area and the placed widgets are scaled by the font's pixel
// height; the window position passed to move() is not.
constexpr int kClientWidth = 708;
constexpr int kClientHeight = 508;
constexpr int kWindowLeft = 252;
constexpr int kWindowTop = 180;
constexpr int kFieldWidth = 121;
constexpr int kFieldHeight = 20;

const char* const kRevisionNote = "バージョン１　北村陽一　6月１日";

// Starts with its default text in the separator in force, or a "," locale
// would refuse the very first run.
QLineEdit* CreateField(QWidget* parent, const char* name, int index) {
    auto* field = Create<QLineEdit>(parent, name);
    // The index is the field's position in Fields(), so RewriteDefaultsWithSeparator compares each
    // field with its own default.
    field->setText(QString::fromStdString(DefaultFieldText(index, LocaleDecimalSeparator())));
    return field;
}

// Wraps at the widget's width with no horizontal bar, and Tab moves focus instead of inserting a
// tab, so keyboard focus can pass through the memos in SetTabOrder's chain.
QPlainTextEdit* CreateMemo(QWidget* parent, const char* name, Qt::ScrollBarPolicy vertical) {
    auto* memo = Create<QPlainTextEdit>(parent, name);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(vertical);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    return memo;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(9);
    setFont(font);
    // Read after setFont, so it is the pixel size actually resolved. Every scaled size and
    // position in this window depends on it.
    m_textHeight = QFontInfo(this->font()).pixelSize();

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    frame->addWidget(m_scrollArea);
    // Left without a parent until setWidget hands it to the scroll area. Its fixed size makes the
    // scroll area show bars when the window is smaller than the design.
    m_client = new QWidget;
    m_client->setFixedSize(ScaleToTextHeight(kClientWidth, m_textHeight),
                           ScaleToTextHeight(kClientHeight, m_textHeight));

    QWidget* c = m_client;
    Edit1 = CreateField(c, "Edit1", 0);
    Edit2 = CreateField(c, "Edit2", 1);
    Edit3 = CreateField(c, "Edit3", 2);
    Edit4 = CreateField(c, "Edit4", 3);
    Button1 = CreateButton(c, "Button1", "計算開始");
    Label1 = CreateLabel(c, "Label1", "S キャパシタ断面積");
    Label2 = CreateLabel(c, "Label2", "E 活性化エネルギー");
    Label3 = CreateLabel(c, "Label3", "V　脱出周波数");
    Label4 = CreateLabel(c, "Label4", "B 温度上昇率");
    e = Create<QTabWidget>(c, "e");
    // Created without a parent; addTab further down reparents each page to e.
    TabSheet1 = Create<QWidget>(nullptr, "TabSheet1");
    Memo1 = CreateMemo(TabSheet1, "Memo1", Qt::ScrollBarAlwaysOn);
    TabSheet2 = Create<QWidget>(nullptr, "TabSheet2");
    Chart1 = Create<ResultChart>(TabSheet2, "Chart1");
    Series1 = Chart1->Series(0);
    Chart1->SetErrorReporter(ShowErrorBox);
    Edit5 = CreateField(c, "Edit5", 4);
    Edit6 = CreateField(c, "Edit6", 5);
    Label5 = CreateLabel(c, "Label5", "n 積分精度 「数大だと精度良」");
    Label6 = CreateLabel(c, "Label6", "N トラップ密度");
    Label7 = CreateLabel(c, "Label7", "[ev]");
    Label8 = CreateLabel(c, "Label8", "[mm2]");
    Label9 = CreateLabel(c, "Label9", "[Hz]");
    Label10 = CreateLabel(c, "Label10", "[K/min]");
    Label11 = CreateLabel(c, "Label11", "（但し正の実数）");
    Label12 = CreateLabel(c, "Label12", "[cm-2]");
    Button2 = CreateButton(c, "Button2", "ファイルに保存");
    Edit7 = CreateField(c, "Edit7", 6);
    Edit8 = CreateField(c, "Edit8", 7);
    Label13 = CreateLabel(c, "Label13", "To 測定開始温度");
    Label14 = CreateLabel(c, "Label14", "T 測定終了温度");
    Label15 = CreateLabel(c, "Label15", "[K]");
    Label16 = CreateLabel(c, "Label16", "[K]");
    TabSheet3 = Create<QWidget>(nullptr, "TabSheet3");
    Memo2 = CreateMemo(TabSheet3, "Memo2", Qt::ScrollBarAlwaysOff);
    Memo2->setPlainText(QString::fromUtf8(kRevisionNote));

    e->addTab(TabSheet1, QStringLiteral("計算結果"));
    e->addTab(TabSheet2, QStringLiteral("グラフ"));
    e->addTab(TabSheet3, QStringLiteral("更新履歴"));
    // Edit1 is read each time the page asks, not copied now, so the fit page always sees the
    // current S.
    TabSheet4 = new FitPage([this] { return SimulationTexts{Edit1->text()}; }, m_textHeight);
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    e->addTab(TabSheet4, QStringLiteral("フィット"));
    // Reads the fit page's inputs on demand, so TabSheet4 must exist before this lambda is first
    // called.
    TabSheet5 = new DielectricPage([this] { return TabSheet4->ReadDielectricInputs(); });
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    e->addTab(TabSheet5, QStringLiteral("誘電緩和"));
    e->setCurrentWidget(TabSheet1);

    SaveDialog1 = CreateFileDialog(this, "SaveDialog1", QStringLiteral("名前を付けて保存"),
                                   QFileDialog::AcceptSave, {});
    // The type index follows this list: 0 is text and 1 is CSV, which Button2Click tests for.
    m_saveDialog = std::make_unique<SavePathDialog>(
        SaveDialog1,
        QList<SaveType>{{QString::fromUtf8(kTextFileFilter), QStringLiteral("txt")},
                        {QString::fromUtf8(kCsvFileFilter), QStringLiteral("csv")}},
        QString::fromUtf8(kAllFilesFilter), ApplicationTitle());

    // Layout and tab order come after all five pages exist, because SetTabOrder pulls in the
    // chains of TabSheet4 and TabSheet5.
    BuildLayout();
    SetTabOrder();
    m_scrollArea->setWidget(m_client);
    move(kWindowLeft, kWindowTop);
    // With zero margins and no frame, the window opens at the client's own size.
    resize(m_client->size());
    Edit1->setFocus();

    connect(Button1, &QPushButton::clicked, this,
            [this] { CallEventHandler([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { CallEventHandler([this] { Button2Click(); }); });
    connect(TabSheet4, &FitPage::CarryOverRequested, this, &TForm1::ApplyCarryOver);
    connect(TabSheet4, &FitPage::UndoCarryOverRequested, this, &TForm1::UndoCarryOver);
    // The fit's area is S: another S makes the page's result another setting's.
    connect(Edit1, &QLineEdit::textChanged, TabSheet4, &FitPage::UpdateStaleness);
    connect(TabSheet4, &FitPage::InputsChanged, TabSheet5, &DielectricPage::InputsChanged);

    // A dropped file opens wherever it lands: the text controls leave drops
    // to the window instead of taking the file's name as text.
    setAcceptDrops(true);
    // Only text controls that exist at this point are covered, including those on the fit and
    // dielectric pages, which are children through e.
    for (QWidget* text : findChildren<QLineEdit*>())
        text->setAcceptDrops(false);
    for (QWidget* text : findChildren<QPlainTextEdit*>())
        text->setAcceptDrops(false);
    // The watcher is parented to the window, which owns it; the slot receives the old and new
    // separators.
    connect(new LocaleChangeWatcher(this), &LocaleChangeWatcher::DecimalSeparatorChanged, this,
            &TForm1::RewriteDefaultsWithSeparator);
    // Created last; OnPoint appends through it.
    m_listing = std::make_unique<ListingView>(Memo1);
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
    const auto place = [this](QWidget* widget, int left, int top, int width, int height) {
        PlaceAtDesign(widget, left, top, width, height, m_textHeight);
    };
    const auto placeLabel = [this](QLabel* label, int left, int top) {
        PlaceLabelAtDesign(label, left, top, m_textHeight);
    };
    const auto placeField = [&](QLineEdit* field, int top) {
        place(field, 48, top, kFieldWidth, kFieldHeight);
    };

    // Each parameter takes a 48-pixel band: label at the top, field 16 below, unit label 8 lower
    // at x 176. S, for example, is at 8, 24 and 32. The screen order is S, E, V, B, N, To, T, n,
    // which differs from the Edit numbering.
    placeLabel(Label1, 48, 8);
    placeField(Edit1, 24);
    placeLabel(Label8, 176, 32);
    placeLabel(Label2, 48, 56);
    placeField(Edit2, 72);
    placeLabel(Label7, 176, 80);
    placeLabel(Label3, 48, 104);
    placeField(Edit3, 120);
    placeLabel(Label9, 176, 128);
    placeLabel(Label4, 48, 152);
    placeField(Edit4, 168);
    placeLabel(Label10, 176, 176);
    placeLabel(Label6, 48, 200);
    placeField(Edit6, 216);
    placeLabel(Label12, 176, 224);
    placeLabel(Label13, 48, 248);
    placeField(Edit7, 264);
    placeLabel(Label15, 176, 272);
    placeLabel(Label14, 48, 296);
    placeField(Edit8, 312);
    placeLabel(Label16, 176, 320);
    placeLabel(Label5, 48, 344);
    placeLabel(Label11, 48, 361);
    placeField(Edit5, 376);

    place(Button1, 56, 416, 75, 25);
    place(Button2, 48, 464, 97, 25);

    place(e, 224, 8, 481, 481);
    // Memo1, Chart1 and Memo2 are placed in their tab pages' coordinates, not the client's.
    place(Memo1, 8, 16, 457, 425);
    place(Chart1, 16, 16, 441, 417);
    place(Memo2, 16, 16, 329, 129);
}

void TForm1::SetTabOrder() {
    // The page's own control follows the page control; controls on hidden pages
    // are skipped by Qt, so the shown page's control is the one reached.
    QList<QWidget*> order = {Edit1, Edit2, Edit3, Edit4, Button1, e, Memo1, Chart1, Memo2};
    order += TabSheet4->TabChain();
    order += TabSheet5->TabChain();
    order += {Edit5, Edit6, Button2, Edit7, Edit8};
    // The chain is set pairwise, so the list alone decides the order. After Button1, focus goes
    // through the pages before it reaches Edit5 and Edit6.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Position i is parameter i: the index each field was created with and the index RunTscCalculation
// asks for.
std::array<QLineEdit*, kParameterCount> TForm1::Fields() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
}

void TForm1::RewriteDefaultsWithSeparator(char previous, char current) {
    // Only the exact default is rewritten: any other text may be what the user
    // means to correct, and changing it behind their back could lose it.
    const std::array<QLineEdit*, kParameterCount> fields = Fields();
    for (int index = 0; index < kParameterCount; ++index) {
        const QString before = QString::fromStdString(DefaultFieldText(index, previous));
        const QString after = QString::fromStdString(DefaultFieldText(index, current));
        // A default that reads the same in both locales, such as one without a separator, is left
        // untouched.
        if (before != after && fields[index]->text() == before)
            fields[index]->setText(after);
    }
    // The fit page rewrites its own default texts the same way.
    TabSheet4->RewriteDefaultsWithSeparator(previous, current);
}

namespace {

// The local files a drag carries; empty when it carries anything else.
QStringList DroppedFiles(const QMimeData* data) {
    // A single non-local URL empties the whole list, so a mixed drag is refused; a drag with no
    // URLs also yields an empty list.
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.append(url.toLocalFile());
    }
    return files;
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is refused while the fit page is fitting, so no drop can start during a fit.
    if (!DroppedFiles(event->mimeData()).isEmpty() && !TabSheet4->IsFitting())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag's source waits for the drop to end: the files (and any error
    // box) come after it. Several files are the curves of several heating rates.
    OpenOnFitPage(paths);
}

void TForm1::OpenOnFitPage(const QStringList& paths) {
    e->setCurrentWidget(TabSheet4);
    // The paths are captured by value, and OpenFiles runs from the event loop after the current
    // event has returned.
    QMetaObject::invokeMethod(
        this, [this, paths] { CallEventHandler([this, paths] { TabSheet4->OpenFiles(paths); }); },
        Qt::QueuedConnection);
}

void TForm1::ApplyCarryOver(const CarryOverValues& values) {
    // Taken on every carry-over, so a second carry-over replaces the saved texts, and undo returns
    // only to the state before the last one. The order E, V, N, B, To, T matches UndoCarryOver's
    // array. S and n are never touched.
    m_beforeCarryOver = std::array<QString, 6>{Edit2->text(), Edit3->text(), Edit6->text(),
                                               Edit4->text(), Edit7->text(), Edit8->text()};
    const auto text = [](double value) { return QString::fromStdString(NumberToText(value)); };
    Edit2->setText(text(values.E_eV));
    Edit3->setText(text(values.V_per_s));
    Edit6->setText(text(values.N_per_cm2));
    Edit4->setText(text(values.heatingRate_K_per_min));
    Edit7->setText(text(values.To_K));
    Edit8->setText(text(values.T_K));
    m_carriedOver = true;
}

void TForm1::UndoCarryOver() {
    // Without a saved state, for example a second undo in a row, nothing changes.
    if (!m_beforeCarryOver)
        return;
    const std::array<QLineEdit*, 6> fields = {Edit2, Edit3, Edit6, Edit4, Edit7, Edit8};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText((*m_beforeCarryOver)[i]);
    m_beforeCarryOver.reset();
    // From now on, runs are no longer sent to the fit page.
    m_carriedOver = false;
}

void TForm1::Button1Click() {
    const std::array<QLineEdit*, kParameterCount> fields = Fields();
    // Cleared first, so m_runPoints holds only this run's points for the fit page.
    m_runPoints.clear();
    RunTscCalculation([&](int index) { return fields[index]->text().toStdString(); }, m_state,
                      *this);
    // If RunTscCalculation throws, this line is never reached and the fit page keeps its previous
    // curve.
    if (m_carriedOver)
        TabSheet4->ShowCalculatedCurve(m_runPoints, CalculationSettingsText());
}

// The placeholders follow the screen order S, E, V, N, B, To, T, n, hence Edit6 before Edit4 and
// Edit5 last.
QString TForm1::CalculationSettingsText() const {
    // The fields as typed: they are the calculation's own words for its values.
    return QStringLiteral(
               "計算: S %1 mm2、E %2 eV、V %3 Hz、N %4 cm-2、B %5 K/min、To %6 K、"
               "T %7 K、n %8")
        .arg(Edit1->text(), Edit2->text(), Edit3->text(), Edit6->text(), Edit4->text(),
             Edit7->text(), Edit8->text(), Edit5->text());
}

// A point is stored, then listed, then drawn, all before the run computes the next one.
void TForm1::OnPoint(const TscPoint& point) {
    m_runPoints.push_back(point);
    m_listing->AppendPoint(point);
    AddPoint(point);
}

void TForm1::OnExpOverflow() {
    ShowExpOverflowReport();
}

void TForm1::AddPoint(const TscPoint& point) {
    // Temperature goes on the x axis and current on the y axis.
    Chart1->Series(0)->Add(point.T, point.I);
}

QByteArray TForm1::PointsCsv() const {
    // The chart's order: repeated runs come out interleaved exactly as drawn.
    const ResultSeries& series = Chart1->Series(0)->Points();
    std::vector<TscPoint> points;
    points.reserve(series.Count());
    for (std::size_t i = 0; i < series.Count(); ++i)
        points.push_back({series.X(i), series.Y(i)});
    return CsvFileContents(points);
}

void TForm1::Button2Click() {
    const std::optional<SaveTarget> target = m_saveDialog->Ask();
    // The dialog was cancelled; nothing is written.
    if (!target)
        return;
    const bool csv = target->type == 1;
    // Only the CSV choice comes from the chart; any other choice saves Memo1's text as shown.
    const QByteArray contents = csv ? PointsCsv() : ListingFileContents(Memo1->toPlainText());
    const QString failure = WriteResultFile(target->path, contents);
    // An empty failure text means the write succeeded; otherwise the text is shown in an error
    // box.
    if (!failure.isEmpty())
        ShowErrorBox(failure);
}

}  // namespace tsc::app
