#include "common/editor/record_cycle.h"

#include "base/messages.h"
#include "base/textrules.h"
#include "common/records/archive_file.h"
#include "common/records/archive_messages.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

RecordCycle::RecordCycle(QWidget* form, QLabel* lblPosizione, Description description)
    : QObject(form),
      form_(form),
      lblPosizione_(lblPosizione),
      description_(std::move(description)),
      binding_(form, *description_.schema),
      buffer_(*description_.schema)
{
}

RecordCycle* RecordCycle::of(QWidget* form)
{
    return form ? form->findChild<RecordCycle*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString RecordCycle::position() const { return TextRules::trim(lblPosizione_->text()); }

void RecordCycle::newRecord()
{
    binding_.clear();
    lblPosizione_->clear();
    if (description_.afterNewRecord)
        description_.afterNewRecord();
    if (description_.firstField)
        description_.firstField->setFocus();
}

void RecordCycle::save()
{
    if (description_.requiredFields && !description_.requiredFields())
        return;
    try {
        ArchiveFile file(description_.archivePath(), description_.schema->size());
        binding_.toRecord(buffer_);
        const QString pos = position();
        qint64 n;
        bool rewritten = !pos.isEmpty();
        if (rewritten) {
            bool ok = false;
            n = pos.toLongLong(&ok);
            if (!ok)
                throw ArchiveError("bad record number");
            file.writeAt(n, buffer_.bytes());
        } else {
            n = file.append(buffer_.bytes());
        }
        lblPosizione_->setText(QString::number(n));
        file.close();
        Messages::notice(form_, rewritten ? ArchiveMessages::saved() : ArchiveMessages::inserted());
    } catch (const std::exception&) {  // an archive error, or no memory for it
        accessError();
    }
}

void RecordCycle::show(const Record& record, qint64 k)
{
    binding_.fromRecord(record);
    lblPosizione_->setText(QString::number(k));
}

void RecordCycle::showIn(QWidget* form, const Record& record, qint64 k)
{
    if (RecordCycle* cycle = of(form))
        cycle->show(record, k);
}

std::function<QString()> RecordCycle::archiveOf(QWidget* form)
{
    return [cycle = QPointer<RecordCycle>(of(form))] { return cycle ? cycle->description_.archivePath() : QString(); };
}

// The arrows' edge rules, the subtlest of the editors: First and Last on an
// empty archive only say so; Next and Previous from a new record show record
// 1; Next on the last record and Previous on record 1 do nothing and say
// nothing. The screen changes only after a read that succeeded, so a failure
// leaves the record on screen, and its number, as they were.
void RecordCycle::browse(Arrow arrow)
{
    try {
        ArchiveFile file(description_.archivePath(), description_.schema->size());
        const qint64 count = file.count();
        const QString pos = position();
        qint64 n = 0;  // a new record: Next goes on from it to record 1
        if (!pos.isEmpty()) {
            bool ok = false;
            n = pos.toLongLong(&ok);
            if (!ok)  // not a number the cycle wrote: reported as a failed access
                throw ArchiveError("bad record number");
        }
        qint64 target = 0;  // 0: nothing to show
        bool empty = false;
        switch (arrow) {
        case Arrow::First:
            empty = count == 0;
            target = 1;
            break;
        case Arrow::Last:
            empty = count == 0;
            target = count;
            break;
        case Arrow::Next:
            if (count == 0) {
                // Unlike the other arrows, Next also drops the number: the
                // texts on screen stay, and the next save appends them.
                lblPosizione_->clear();
                empty = true;
            } else if (n < count) {
                target = n + 1;
            }
            break;
        case Arrow::Previous:
            // Record 1 has nothing before it. The test comes before the
            // count's, so that here not even an empty archive is reported.
            if (pos == QLatin1String("1"))
                break;
            if (count == 0)
                empty = true;  // the number stays
            else
                target = pos.isEmpty() ? 1 : n - 1;
            break;
        }
        if (empty) {
            file.close();
            Messages::notice(form_, ArchiveMessages::emptyArchive());
            return;
        }
        if (target > 0) {
            file.readAt(target, buffer_.bytes());
            show(buffer_, target);
        }
        file.close();
    } catch (const std::exception&) {  // an archive error, or no memory for it
        accessError();
    }
}

void RecordCycle::first() { browse(Arrow::First); }
void RecordCycle::previous() { browse(Arrow::Previous); }
void RecordCycle::next() { browse(Arrow::Next); }
void RecordCycle::last() { browse(Arrow::Last); }

// Duplicate turns the record on screen into a new one that the next save
// appends: the texts stay, the attachments and the number go, and the record
// it came from stays in the archive as it was.
void RecordCycle::duplicate()
{
    // A record not yet in the archive has nothing to copy: its own save appends it.
    if (position().isEmpty()) {
        Messages::warning(form_, ArchiveMessages::duplicateNotSaved());
        return;
    }
    // Cleared before the archive is touched: after a failure below the
    // record on screen is a new one all the same.
    binding_.clear(QStringLiteral("File"));
    binding_.clear(QStringLiteral("Desc"));
    lblPosizione_->clear();
    try {
        // Opened only to create a missing archive and to report one out of
        // reach now rather than at the save; nothing is read or written.
        ArchiveFile file(description_.archivePath(), description_.schema->size());
        if (description_.firstField)
            description_.firstField->setFocus();
        file.close();
        Messages::notice(form_, ArchiveMessages::duplicated());
    } catch (const std::exception&) {  // an archive error, or no memory for it
        accessError();
    }
}

void RecordCycle::accessError() { Messages::error(form_, ArchiveMessages::accessError()); }
