#include "common/editor_fields.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/textrules.h"
#include "common/editor_chrome.h"
#include "common/focus_highlight.h"
#include "common/record_schema.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace EditorFields {

using TextRules::two;

QWidget* orangeBar(QWidget* parent, const QString& barName, const QString& captionName, const QString& text,
                   QWidget* buddy)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(barName);
    Look::solid(bar, QColor(0xF0, 0x8A, 0x1C));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    QLabel* l = Look::label(bar, captionName, text);
    l->setFont(Look::verdana(10, true));
    l->setStyleSheet(QStringLiteral("color: #000080;"));
    l->setAlignment(Qt::AlignCenter);
    if (buddy)
        Look::setCaption(buddy, l);
    layout->addWidget(l);
    return bar;
}

QLineEdit* captioned(QWidget* parent, QGridLayout* grid, int row, int column, const RecordSchema& schema,
                     const char* field, const QString& captionName, const QString& caption, bool highlight,
                     QWidget* besideEdit)
{
    const QString name = QString::fromLatin1(field);
    QLineEdit* e = EditorChrome::edit(parent, QStringLiteral("txt") + name, schema.capacityOf(field));
    grid->addWidget(EditorChrome::caption(parent, captionName, caption, e), row, column);
    QWidget* box = highlight ? FocusHighlight::wrap(e, QStringLiteral("eff") + name) : e;
    if (besideEdit) {
        auto* holder = new QWidget(parent);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(box, 1);
        h->addWidget(besideEdit);
        box = holder;
    }
    grid->addWidget(box, row + 1, column);
    return e;
}

void attachmentLabels(QWidget* form)
{
    for (const QString& prefix : {QStringLiteral("lblFile"), QStringLiteral("lblDesc")})
        for (int i = 1; i <= 3; ++i)
            Look::label(form, prefix + two(i), prefix.mid(3) + two(i))->hide();
}

bool requireName(QLineEdit* txtNome)
{
    if (!TextRules::isBlank(txtNome->text()))
        return true;
    Messages::warning(txtNome->window(), QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il "
                                                        "nome identificativo della tabella dei turni."));
    txtNome->setFocus();
    return false;
}

QLineEdit* instructions(QWidget* section, const RecordSchema& schema, const QPixmap& picture)
{
    auto* grid = new QGridLayout(section);
    QLineEdit* e = captioned(section, grid, 0, 0, schema, "Disposizioni", QStringLiteral("lblCampo004"),
                             QStringLiteral("Disposizioni organizzative:"), true);
    grid->addWidget(Look::picture(section, QStringLiteral("icoTurni"), picture), 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    return e;
}

QToolButton* importButton(QWidget* parent, const QString& name, const QString& accessibleName)
{
    return Look::imageButton(parent, name, Look::standard(QStyle::SP_ArrowDown), accessibleName, 18);
}

QList<QWidget*> slotRows(QWidget* parent, QGridLayout* grid, int firstRow, const SlotColumns& columns)
{
    QList<QWidget*> chain;
    for (int i = 1; i <= 12; ++i) {
        const int row = firstRow + i - 1;
        const QString accessible = QStringLiteral("Fascia %1").arg(i);
        QLineEdit* inizio = EditorChrome::edit(parent, QStringLiteral("txtInizio") + two(i), 5, true);
        QLineEdit* fine = EditorChrome::edit(parent, QStringLiteral("txtFine") + two(i), 5, true);
        QLineEdit* attivita = EditorChrome::edit(parent, QStringLiteral("txtAttivita") + two(i), 120);
        inizio->setFixedWidth(90);
        fine->setFixedWidth(90);
        inizio->setAccessibleName(accessible + QStringLiteral(", dalle ore"));
        fine->setAccessibleName(accessible + QStringLiteral(", alle ore"));
        attivita->setAccessibleName(accessible + QStringLiteral(", attività"));
        grid->addWidget(inizio, row, columns.start);
        grid->addWidget(fine, row, columns.end);
        chain << inizio << fine;
        if (columns.workers >= 0) {
            QLineEdit* workers = EditorChrome::edit(parent, QStringLiteral("txtLavoratore") + two(i), 120);
            workers->setAccessibleName(accessible + QStringLiteral(", turnisti"));
            auto* holder = new QWidget(parent);
            auto* h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            h->addWidget(workers, 1);
            h->addWidget(importButton(holder, QStringLiteral("impLavoratore") + two(i),
                                      QStringLiteral("Importa un turnista dall'archivio anagrafico dei lavoratori.")));
            grid->addWidget(holder, row, columns.workers);
            chain << workers;
        }
        grid->addWidget(attivita, row, columns.activity);
        chain << attivita;
    }
    return chain;
}
}
