#include "common/allega_cartella.h"
#include "base/file_dialog.h"
#include "base/look.h"
#include "base/misc.h"
#include "base/modal_dialog.h"
#include "base/textrules.h"
#include "common/clickable_label.h"
#include "common/key_handler.h"
#include "base/pictures.h"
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

    // Header: the logo and three lines of instructions.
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
    layout->addLayout(header);

    const QIcon clearIcon = Look::standard(QStyle::SP_LineEditClearButton);
    for (int i = 0; i < kSlots; ++i) {
        shpFile[i] = new QFrame(this);
        shpFile[i]->setObjectName(QStringLiteral("shpFile") + number(i));
        shpFile[i]->setFrameShape(QFrame::StyledPanel);
        Look::solid(shpFile[i], Qt::white);
        auto* grid = new QGridLayout(shpFile[i]);
        grid->setContentsMargins(10, 8, 10, 10);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);

        lblCampoFile[i] = Look::label(shpFile[i], QStringLiteral("lblCampo") + number(2 * i),
                                      QStringLiteral("Percorso %1 file allegato:").arg(ordinal(i)));
        lblCampoFile[i]->setFont(Look::verdana(9, true));
        txtFile[i] = new QLineEdit(shpFile[i]);
        txtFile[i]->setObjectName(QStringLiteral("txtFile") + number(i));
        txtFile[i]->setReadOnly(true);
        txtFile[i]->setFont(Look::verdana(9, true));
        QPalette grey = txtFile[i]->palette();
        grey.setColor(QPalette::Text, QColor(0x70, 0x70, 0x70));
        txtFile[i]->setPalette(grey);
        Look::setCaption(txtFile[i], lblCampoFile[i]);

        imgCancella[i] = new ClickableLabel(shpFile[i]);
        imgCancella[i]->setObjectName(QStringLiteral("imgCancella") + number(i));
        imgCancella[i]->setPixmap(clearIcon.pixmap(20, 20));
        imgCancella[i]->setAccessibleName(QStringLiteral("Cancella il %1 file allegato").arg(ordinal(i)));
        imgCancella[i]->setToolTip(QStringLiteral("Cancella il percorso del file"));

        btnSfoglia[i] = new QPushButton(QStringLiteral("Sfoglia..."), shpFile[i]);
        btnSfoglia[i]->setObjectName(QStringLiteral("btnSfoglia") + number(i));
        btnApri[i] = new QPushButton(QStringLiteral("Apri"), shpFile[i]);
        btnApri[i]->setObjectName(QStringLiteral("btnApri") + number(i));
        btnApri[i]->setEnabled(false);
        // Three buttons read "Sfoglia..." and three "Apri": a screen reader
        // says which file each is for.
        btnSfoglia[i]->setAccessibleName(QStringLiteral("Sfoglia per il %1 file allegato").arg(ordinal(i)));
        btnApri[i]->setAccessibleName(QStringLiteral("Apri il %1 file allegato").arg(ordinal(i)));

        lblCampoDesc[i] = Look::label(shpFile[i], QStringLiteral("lblCampo") + number(2 * i + 1),
                                      QStringLiteral("Descrizione %1 file allegato:").arg(ordinal(i)));
        lblCampoDesc[i]->setFont(Look::verdana(9, true));
        txtDesc[i] = new QLineEdit(shpFile[i]);
        txtDesc[i]->setObjectName(QStringLiteral("txtDesc") + number(i));
        txtDesc[i]->setFont(Look::verdana(12, true));
        Look::setCaption(txtDesc[i], lblCampoDesc[i]);

        grid->addWidget(lblCampoFile[i], 0, 0, 1, 4);
        grid->addWidget(txtFile[i], 1, 0);
        grid->addWidget(imgCancella[i], 1, 1);
        grid->addWidget(btnSfoglia[i], 1, 2);
        grid->addWidget(btnApri[i], 1, 3);
        grid->addWidget(lblCampoDesc[i], 2, 0, 1, 4);
        grid->addWidget(txtDesc[i], 3, 0, 1, 4);
        grid->setColumnStretch(0, 1);
        layout->addStretch(1);
        layout->addWidget(shpFile[i]);

        connect(btnSfoglia[i], &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i); });
        connect(txtFile[i], &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); });
        connect(btnApri[i], &QPushButton::clicked, this, [this, i] { btnApriClick(i); });
        connect(imgCancella[i], &ClickableLabel::clicked, this, [this, i] { imgCancellaClick(i); });
    }
    layout->addStretch(2);

    auto* bottom = new QHBoxLayout;
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    bottom->addWidget(btnAnnulla);
    bottom->addStretch();
    bottom->addWidget(btnApplica);
    layout->addLayout(bottom);
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // No Return-key handling in this window.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(b == btnApplica ? 130 : 90);
    }

    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    QList<QWidget*> order;
    for (int i = 0; i < kSlots; ++i)
        order << txtFile[i] << imgCancella[i] << btnSfoglia[i] << btnApri[i] << txtDesc[i];
    order << btnApplica << btnAnnulla;
    KeyHandler::tabOrder(order);

    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);

    setFixedSize(634, 534);
    // The first thing to do here is to browse for a file.
    btnSfoglia[0]->setFocus();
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

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const FileDialog::Result r =
        FileDialog::openFileName(this, fileDialogTitle(), fileDialogFilter(), startFolder(txtFile[slot]->text()));
    switch (r.status) {
    case FileDialog::Result::Chosen: txtFile[slot]->setText(r.fileName); break;
    case FileDialog::Result::Cancelled: break;
    case FileDialog::Result::Failed: txtFile[slot]->clear(); break;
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

void TfrmAllegaCartella::imgCancellaClick(int slot) { txtFile[slot]->clear(); }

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
        dialog->txtFile[i]->setText(text(fileLabel(i)));
        dialog->txtDesc[i]->setText(text(descLabel(i)));
    }
    dialog.exec();
}
