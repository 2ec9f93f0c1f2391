/*
 * Builds the font dialog and keeps m_choice, the FontChoice it returns, in step with its widgets.
 * Face and size each pair a line edit with a list: typing updates m_choice and quietly selects the
 * matching list entry, while a pick writes into the edit and reuses the typing path. Every change
 * repaints the sample label and the colour button's swatch. A size that readFontSize refuses
 * leaves the previous size in m_choice, shows the red note and disables OK, so the dialog cannot
 * be accepted with it.
 */
#include "platform/ui/FontDialog.h"

#include "platform/report/ReportItem.h"
#include "platform/ui/ColorDialogPresenter.h"
#include "platform/ui/JapaneseEnvironment.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <optional>

namespace {

// The sizes offered in the list; any other half-point size in range may still be typed.
const qreal kSizes[] = {8, 9, 10, 10.5, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Windows offers sizes up to 1638 points; a print font is given no larger one.
constexpr qreal kLargest = ReportFont::kLargestPoints;

// Selects the entry reading exactly `text`, or none, without telling anyone.
void selectExactly(QListWidget* list, const QString& text)
{
    // With signals blocked, facePicked and sizePicked do not run while a list is made to follow
    // its edit.
    const QSignalBlocker quiet(list);
    list->clearSelection();
    // Both selection and current row are cleared first, so a name with no exact match, such as one
    // typed partway, leaves nothing highlighted.
    list->setCurrentRow(-1);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) {
            list->setCurrentRow(row);
            list->scrollToItem(list->item(row));
            return;
        }
}

QCheckBox* effect(const QString& name, const QString& caption, bool on)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

// A size as the dialog shows it: "10.5", "12"; empty for none.
QString fontSizeText(qreal pointSize)
{
    // QString::number drops trailing zeros, so 12 gives "12" and 10.5 gives "10.5"; a preset size
    // of 0 leaves the edit empty.
    return pointSize > 0 ? QString::number(pointSize) : QString();
}

// A typed size; nothing when it is not one the dialog takes. A size between
// half points is refused rather than rounded: what the user typed is what is kept.
std::optional<qreal> readFontSize(const QString& text)
{
    bool ok = false;
    // NFKC turns full-width digits and point into ASCII, so "１０．５" reads as 10.5.
    const qreal size = text.normalized(QString::NormalizationForm_KC).trimmed().toDouble(&ok);
    if (!ok || size < 1 || size > kLargest || std::round(size * 2) != size * 2)
        return std::nullopt;
    return size;
}

} // namespace

FontDialog::FontDialog(const FontRequest& request)
    : QDialog(request.owner), m_choice(request.preset), m_face(new QLineEdit(request.preset.name)),
      m_faces(new QListWidget), m_size(new QLineEdit(fontSizeText(request.preset.pointSize))),
      m_sizes(new QListWidget), m_bold(effect(QStringLiteral("bold"), QStringLiteral("太字"), request.preset.bold)),
      m_italic(effect(QStringLiteral("italic"), QStringLiteral("斜体"), request.preset.italic)),
      m_underline(effect(QStringLiteral("underline"), QStringLiteral("下線"), request.preset.underline)),
      m_strikeout(effect(QStringLiteral("strikeout"), QStringLiteral("取り消し線"), request.preset.strikethrough)),
      m_colour(new QPushButton(QStringLiteral("色..."))), m_sample(new QLabel(QStringLiteral("Aaあア亜"))),
      m_sizeNote(new QLabel(QStringLiteral("サイズは 1 から %1 までの数を 0.5 刻みで入力してください。").arg(kLargest))),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(request.title.isEmpty() ? QStringLiteral("フォント") : request.title);
    m_face->setObjectName(QStringLiteral("faceName"));
    m_faces->setObjectName(QStringLiteral("faceList"));
    m_size->setObjectName(QStringLiteral("sizeText"));
    m_sizes->setObjectName(QStringLiteral("sizeList"));
    m_colour->setObjectName(QStringLiteral("colour"));
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sizeNote->setObjectName(QStringLiteral("sizeNote"));
    m_buttons->setObjectName(QStringLiteral("buttons"));
    // Enter confirms the font, also once the colour button has been used.
    m_colour->setAutoDefault(false);
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    // The names the stored fonts use come first, then what the machine has.
    QStringList faces = windowsFaceNames();
    // A name already listed is skipped, so each face appears once, in order of first appearance.
    for (const QString& name : request.faces + QFontDatabase::families())
        if (!name.isEmpty() && !faces.contains(name))
            faces << name;
    m_faces->addItems(faces);
    for (qreal size : kSizes)
        m_sizes->addItem(fontSizeText(size));
    // These run before any signal is connected, so the preset stays as given; a stored face the
    // machine lacks is still shown in the edit.
    selectExactly(m_faces, m_choice.name);
    // Matching on the edit's text makes a preset of 10.5 select "10.5", while a size off the list
    // selects nothing.
    selectExactly(m_sizes, m_size->text());

    m_sample->setFixedHeight(72);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sizeNote->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The note stays hidden until sizeEdited meets a size it refuses.
    m_sizeNote->hide();

    // Widgets added to this layout become children of the dialog, which deletes them with itself.
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("フォント名:")), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("サイズ:")), 0, 1);
    layout->addWidget(m_face, 1, 0);
    layout->addWidget(m_size, 1, 1);
    layout->addWidget(m_faces, 2, 0);
    layout->addWidget(m_sizes, 2, 1);
    auto* effects = new QVBoxLayout;
    // The casts give the brace list a single element type so the loop can deduce it.
    for (QWidget* w : {static_cast<QWidget*>(m_bold), static_cast<QWidget*>(m_italic),
                       static_cast<QWidget*>(m_underline), static_cast<QWidget*>(m_strikeout),
                       static_cast<QWidget*>(m_colour)})
        effects->addWidget(w);
    effects->addStretch();
    layout->addLayout(effects, 2, 2);
    layout->addWidget(m_sample, 3, 0, 1, 3);
    layout->addWidget(m_sizeNote, 4, 0, 1, 3);
    layout->addWidget(m_buttons, 5, 0, 1, 3);
    layout->setColumnStretch(0, 3);

    // textEdited fires only for the user's typing, not for setText, so a pick that writes into an
    // edit does not come back here.
    connect(m_face, &QLineEdit::textEdited, this, &FontDialog::faceEdited);
    // A pick selects; the focus alone only moves the current row.
    connect(m_faces, &QListWidget::itemSelectionChanged, this, &FontDialog::facePicked);
    connect(m_size, &QLineEdit::textEdited, this, &FontDialog::sizeEdited);
    connect(m_sizes, &QListWidget::itemSelectionChanged, this, &FontDialog::sizePicked);
    connect(m_bold, &QCheckBox::toggled, this, [this](bool on) { m_choice.bold = on; showSample(); });
    connect(m_italic, &QCheckBox::toggled, this, [this](bool on) { m_choice.italic = on; showSample(); });
    connect(m_underline, &QCheckBox::toggled, this, [this](bool on) { m_choice.underline = on; showSample(); });
    connect(m_strikeout, &QCheckBox::toggled, this, [this](bool on) { m_choice.strikethrough = on; showSample(); });
    connect(m_colour, &QPushButton::clicked, this, &FontDialog::chooseColour);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Paints the preset once, since no handler has run yet.
    showSample();
}

void FontDialog::faceEdited(const QString& text)
{
    // The typed name is kept even when no listed face carries it.
    m_choice.name = text;
    selectExactly(m_faces, text);
    showSample();
}

void FontDialog::facePicked()
{
    const QListWidgetItem* item = m_faces->selectedItems().value(0);
    // With nothing selected, or the entry already chosen, m_choice stays as it is.
    if (!item || item->text() == m_choice.name)
        return;
    m_choice.name = item->text();
    m_face->setText(m_choice.name);
    showSample();
}

void FontDialog::sizeEdited(const QString& text)
{
    selectExactly(m_sizes, text);
    const std::optional<qreal> size = readFontSize(text);
    if (size)
        m_choice.pointSize = *size;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(size.has_value());
    m_sizeNote->setVisible(!size);
    showSample();
}

void FontDialog::sizePicked()
{
    const QListWidgetItem* item = m_sizes->selectedItems().value(0);
    if (!item || item->text() == m_size->text())
        return;
    // setText emits no textEdited, so sizeEdited is called directly to validate the size, update
    // m_choice, the OK button and the note.
    m_size->setText(item->text());
    sizeEdited(item->text());
}

void FontDialog::chooseColour()
{
    ColorRequest request;
    request.owner = this;
    request.preset = m_choice.color;
    // A cancel keeps the current colour; the sample is repainted either way.
    if (const std::optional<QColor> chosen = colorDialogPresenter().chooseColor(request))
        m_choice.color = *chosen;
    showSample();
}

void FontDialog::showSample()
{
    // An empty or unknown face falls back to a default face for the sample only; m_choice.name
    // keeps what was given or typed.
    QFont font(m_choice.name);
    // A size of 0 previews at 12 points without changing m_choice.
    font.setPointSizeF(m_choice.pointSize > 0 ? m_choice.pointSize : 12);
    font.setBold(m_choice.bold);
    font.setItalic(m_choice.italic);
    font.setUnderline(m_choice.underline);
    font.setStrikeOut(m_choice.strikethrough);
    m_sample->setFont(font);
    // An invalid colour is shown as black, the same colour the colour dialog opens at.
    const QColor colour = m_choice.color.isValid() ? m_choice.color : QColor(Qt::black);
    m_sample->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    // The colour button carries a 16-pixel swatch of the current colour.
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    m_colour->setIcon(swatch);
}
