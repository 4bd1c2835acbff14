#include "common/editor/allega_cartella.h"

#include "base/control_text.h"
#include "base/file_dialog.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/modal_dialog.h"
#include "base/pictures.h"
#include "base/textrules.h"
#include "common/controls/clickable_label.h"
#include "common/controls/input_guard.h"
#include "common/controls/key_handler.h"
#include "common/records/fixed_text.h"
#include "common/records/record_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
QString number(int slot) { return TextRules::two(slot + 1); }
QString ordinal(int slot) { return QString::number(slot + 1) + QStringLiteral("°"); }

// The editor's hidden labels in the order of the handover.
QString fileLabel(int slot) { return QStringLiteral("lblFile") + number(slot); }
QString descLabel(int slot) { return QStringLiteral("lblDesc") + number(slot); }
}

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    Look::verticalGradient(this, QColor(0xDD, 0xE6, 0xF0), Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(8);
    layout->addLayout(createHeader());
    for (int i = 0; i < kSlots; ++i) {
        QWidget* slotPanel = createSlot(i);
        layout->addStretch(1);
        layout->addWidget(slotPanel);
    }
    layout->addStretch(2);
    layout->addLayout(createBottomRow());
    lblMemory = Look::hiddenLabel(this, QStringLiteral("lblMemory"));

    orderTabs();
    connectHandlers();
    setFixedSize(634, 534);
    // The first thing to do here is to browse for a file.
    btnSfoglia[0]->setFocus();
}

// The logo and three lines of instructions.
QLayout* TfrmAllegaCartella::createHeader()
{
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    imgLogo = Look::picture(this, QStringLiteral("imgLogo"), Pictures::logo(56));
    header->addWidget(imgLogo, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lblRigo01 =
        Look::label(this, QStringLiteral("lblRigo01"),
                    QStringLiteral(
                        "Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia."));
    lblRigo02 =
        Look::label(this, QStringLiteral("lblRigo02"),
                    QStringLiteral(
                        "Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche."));
    lblRigo03 = Look::label(this, QStringLiteral("lblRigo03"),
                            QStringLiteral("Per aprire un file è sufficiente premere il pulsante Apri."));
    for (QLabel* l : {lblRigo01, lblRigo02, lblRigo03}) {
        l->setWordWrap(true);
        lines->addWidget(l);
    }
    header->addLayout(lines, 1);
    return header;
}

// The panel of a slot: the path with its buttons, the description under it.
QWidget* TfrmAllegaCartella::createSlot(int slot)
{
    shpFile[slot] = new QFrame(this);
    shpFile[slot]->setObjectName(QStringLiteral("shpFile") + number(slot));
    shpFile[slot]->setFrameShape(QFrame::StyledPanel);
    Look::solid(shpFile[slot], Qt::white);
    auto* grid = new QGridLayout(shpFile[slot]);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    createPathControls(slot);
    createDescriptionControls(slot);
    grid->addWidget(lblCampoFile[slot], 0, 0, 1, 4);
    grid->addWidget(txtFile[slot], 1, 0);
    grid->addWidget(imgCancella[slot], 1, 1);
    grid->addWidget(btnSfoglia[slot], 1, 2);
    grid->addWidget(btnApri[slot], 1, 3);
    grid->addWidget(lblCampoDesc[slot], 2, 0, 1, 4);
    grid->addWidget(txtDesc[slot], 3, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    return shpFile[slot];
}

// The read-only path under its caption, the clear icon, "Sfoglia..." and "Apri".
void TfrmAllegaCartella::createPathControls(int slot)
{
    QWidget* panel = shpFile[slot];
    lblCampoFile[slot] = Look::label(panel, QStringLiteral("lblCampo") + number(2 * slot),
                                     QStringLiteral("Percorso %1 file allegato:").arg(ordinal(slot)));
    lblCampoFile[slot]->setFont(Look::verdana(9, true));
    txtFile[slot] = new QLineEdit(panel);
    txtFile[slot]->setObjectName(QStringLiteral("txtFile") + number(slot));
    txtFile[slot]->setReadOnly(true);
    InputGuard::programOnly(txtFile[slot]);  // the file chooser's path alone
    txtFile[slot]->setFont(Look::verdana(9, true));
    QPalette grey = txtFile[slot]->palette();
    grey.setColor(QPalette::Text, QColor(0x70, 0x70, 0x70));
    txtFile[slot]->setPalette(grey);
    Look::setCaption(txtFile[slot], lblCampoFile[slot]);

    imgCancella[slot] = new ClickableLabel(panel);
    imgCancella[slot]->setObjectName(QStringLiteral("imgCancella") + number(slot));
    imgCancella[slot]->setPixmap(Look::standard(QStyle::SP_LineEditClearButton).pixmap(20, 20));
    imgCancella[slot]->setAccessibleName(QStringLiteral("Cancella il %1 file allegato").arg(ordinal(slot)));
    imgCancella[slot]->setToolTip(QStringLiteral("Cancella il percorso del file"));

    btnSfoglia[slot] =
        Look::pushButton(panel, QStringLiteral("btnSfoglia") + number(slot), QStringLiteral("Sfoglia..."));
    btnApri[slot] = Look::pushButton(panel, QStringLiteral("btnApri") + number(slot), QStringLiteral("Apri"));
    btnApri[slot]->setEnabled(false);
    // Three buttons read "Sfoglia..." and three "Apri": a screen reader
    // says which file each is for.
    btnSfoglia[slot]->setAccessibleName(QStringLiteral("Sfoglia per il %1 file allegato").arg(ordinal(slot)));
    btnApri[slot]->setAccessibleName(QStringLiteral("Apri il %1 file allegato").arg(ordinal(slot)));
}

void TfrmAllegaCartella::createDescriptionControls(int slot)
{
    QWidget* panel = shpFile[slot];
    lblCampoDesc[slot] = Look::label(panel, QStringLiteral("lblCampo") + number(2 * slot + 1),
                                     QStringLiteral("Descrizione %1 file allegato:").arg(ordinal(slot)));
    lblCampoDesc[slot]->setFont(Look::verdana(9, true));
    txtDesc[slot] = new QLineEdit(panel);
    txtDesc[slot]->setObjectName(QStringLiteral("txtDesc") + number(slot));
    txtDesc[slot]->setFont(Look::verdana(12, true));
    // What the record keeps, however it enters: no more than its field holds.
    KeyHandler::inputRule(txtDesc[slot],
                          {KeyHandler::InputRule::AnyKey, KeyHandler::InputRule::Keep, kAttachmentCapacity});
    Look::setCaption(txtDesc[slot], lblCampoDesc[slot]);
}

QLayout* TfrmAllegaCartella::createBottomRow()
{
    btnAnnulla = Look::pushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    btnApplica = Look::pushButton(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    QHBoxLayout* bottom = Look::rowWithEnds(btnAnnulla, btnApplica);
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // No Return-key handling in this window.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(b == btnApplica ? 130 : 90);
    }
    return bottom;
}

void TfrmAllegaCartella::orderTabs()
{
    QList<QWidget*> order;
    for (int i = 0; i < kSlots; ++i)
        order << txtFile[i] << imgCancella[i] << btnSfoglia[i] << btnApri[i] << txtDesc[i];
    order << btnApplica << btnAnnulla;
    KeyHandler::tabOrder(order);
}

void TfrmAllegaCartella::connectHandlers()
{
    for (int i = 0; i < kSlots; ++i) {
        connect(btnSfoglia[i], &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i); });
        connect(txtFile[i], &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); });
        connect(btnApri[i], &QPushButton::clicked, this, [this, i] { btnApriClick(i); });
        connect(imgCancella[i], &ClickableLabel::clicked, this, [this, i] { imgCancellaClick(i); });
    }
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
}

QString TfrmAllegaCartella::fileDialogTitle() { return QStringLiteral("Selezionare il file da allegare:"); }
QString TfrmAllegaCartella::fileDialogFilter() { return QStringLiteral("Tutti i file (*.*)"); }

QString TfrmAllegaCartella::startFolder(const QString& path)
{
    // Not the process's working folder, which means nothing to the user.
    const QString trimmed = TextRules::trim(path);
    if (!trimmed.isEmpty()) {
        const QDir folder = QFileInfo(trimmed).absoluteDir();
        if (folder.exists())
            return folder.absolutePath();
    }
    return QDir::homePath();
}

void TfrmAllegaCartella::showEvent(QShowEvent* event)
{
    // Centred on the screen, not on the editor.
    Look::centreOnScreen(this);
    QDialog::showEvent(event);
}

QString TfrmAllegaCartella::unkeptPath()
{
    return Messages::joinSentences(
        QStringLiteral("Attenzione: il percorso del file scelto contiene caratteri che l'archivio non può conservare."),
        QStringLiteral("Rinominare il file o la cartella che lo contiene, oppure scegliere un altro file."));
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const FileDialog::Result r =
        FileDialog::openFileName(this, fileDialogTitle(), fileDialogFilter(), startFolder(txtFile[slot]->text()));
    switch (r.status) {
    case FileDialog::Result::Chosen:
        // A path that the record would keep with "?" in place of some of its
        // characters would lead nowhere once saved: the slot keeps its own.
        if (FixedText::keeps(r.fileName))
            ControlText::set(txtFile[slot], r.fileName, ControlText::Shown::End);
        else
            Messages::warning(this, unkeptPath());
        break;
    case FileDialog::Result::Cancelled: break;
    case FileDialog::Result::Failed: ControlText::set(txtFile[slot], QString()); break;
    }
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    btnApri[slot]->setEnabled(!TextRules::isBlank(txtFile[slot]->text()));
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    TMisc::Open(QLatin1Char('"') + TextRules::trim(txtFile[slot]->text()) + QLatin1Char('"'));
}

void TfrmAllegaCartella::imgCancellaClick(int slot) { ControlText::set(txtFile[slot], QString()); }

bool TfrmAllegaCartella::isToken(const QString& token)
{
    static const QStringList tokens{QStringLiteral("istruttori"), QStringLiteral("orari"), QStringLiteral("turni"),
                                    QStringLiteral("settimanale")};
    return tokens.contains(token);
}

void TfrmAllegaCartella::btnApplicaClick()
{
    if (!isToken(TextRules::trim(lblMemory->text())))
        return;  // not a token of the dialog: it stays open
    if (QWidget* editor = parentWidget()) {
        auto set = [editor](const QString& name, const QString& text) {
            if (auto* label = editor->findChild<QLabel*>(name))
                label->setText(TextRules::trim(text));
        };
        for (int i = 0; i < kSlots; ++i) {
            set(fileLabel(i), txtFile[i]->text());
            set(descLabel(i), txtDesc[i]->text());
        }
    }
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick() { reject(); }

void TfrmAllegaCartella::open(QWidget* owner, const QString& token)
{
    ModalDialog<TfrmAllegaCartella> dialog(owner);
    dialog->lblMemory->setText(token);
    auto text = [owner](const QString& name) {
        const QLabel* label = owner ? owner->findChild<QLabel*>(name) : nullptr;
        return label ? TextRules::trim(label->text()) : QString();
    };
    for (int i = 0; i < kSlots; ++i) {
        // A path shows its file's name.
        ControlText::set(dialog->txtFile[i], text(fileLabel(i)), ControlText::Shown::End);
        ControlText::set(dialog->txtDesc[i], text(descLabel(i)));
    }
    dialog.exec();
}
