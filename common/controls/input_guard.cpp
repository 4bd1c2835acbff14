#include "common/controls/input_guard.h"

#include "base/control_text.h"
#include "base/modal_guard.h"
#include "base/textrules.h"
#include "common/records/fixed_text.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace InputGuard {

using Rule = KeyHandler::InputRule;

bool accepts(QChar c, Rule::Keys keys)
{
    switch (keys) {
    case Rule::AnyKey: return true;
    case Rule::Digits: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Rule::Money: return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',');
    }
    return false;
}

QString refusal(char32_t c)
{
    if (QChar::category(c) == QChar::Other_Control || QChar::isSurrogate(c))
        return QStringLiteral(
            "Tabulazioni, interruzioni di riga e altri caratteri di controllo non possono essere conservati "
            "nell'archivio.");
    return QStringLiteral("Il carattere «%1» non può essere conservato nell'archivio.").arg(QString::fromUcs4(&c, 1));
}

namespace {
int clamp(qsizetype at, qsizetype size) { return int(std::clamp<qsizetype>(at, 0, size)); }

QEvent::Type refusedType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Why a field refused a character, sent to the field's window.
class Refused : public QEvent {
public:
    explicit Refused(QString text) : QEvent(refusedType()), why(std::move(text)) {}
    const QString why;
};

class RefusalListener : public QObject {
public:
    RefusalListener(QWidget* window, std::function<void(const QString&)> tell) : QObject(window), tell_(std::move(tell))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != refusedType())
            return false;
        tell_(static_cast<Refused*>(event)->why);
        return true;
    }

private:
    std::function<void(const QString&)> tell_;
};

// A text cut in three by a change: what it left at the start, what entered,
// what it left at the end. A surrogate pair stays on one side.
struct Change {
    QString left, entered, right;
    int cursor;  // in the whole text
};

Change changeOf(const QString& text, int cursor, const QString& before)
{
    const qsizetype shortest = std::min(text.size(), before.size());
    qsizetype start = 0;
    while (start < shortest && text.at(start) == before.at(start))
        ++start;
    if (start > 0 && text.at(start - 1).isHighSurrogate())
        --start;
    qsizetype end = 0;
    while (end < shortest - start && text.at(text.size() - 1 - end) == before.at(before.size() - 1 - end))
        ++end;
    if (end > 0 && text.at(text.size() - end).isLowSurrogate())
        --end;
    return {text.left(start), text.mid(start, text.size() - start - end), text.right(end), cursor};
}

// The character at i, a surrogate pair as one; `width` gets its length.
char32_t characterAt(const QString& s, qsizetype i, qsizetype& width)
{
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
    }
    width = 1;
    return s.at(i).unicode();
}

// What entered loses the characters that the record cannot keep and those
// that the keys refuse; gives the first that the record cannot keep (0: none).
char32_t dropRefused(Change& c, Rule::Keys keys)
{
    char32_t unkept = 0;
    QString kept;
    const qsizetype at = c.left.size();
    int cursor = c.cursor;
    for (qsizetype i = 0; i < c.entered.size();) {
        qsizetype width = 1;
        const char32_t code = characterAt(c.entered, i, width);
        const bool keepsIt = FixedText::keeps(code);
        if (keepsIt && accepts(c.entered.at(i), keys))
            kept += c.entered.mid(i, width);
        else if (at + i < c.cursor)
            cursor -= int(std::min<qsizetype>(width, c.cursor - at - i));
        if (!keepsIt && unkept == 0)
            unkept = code;
        i += width;
    }
    c.entered = kept;
    c.cursor = cursor;
    return unkept;
}

// The length of the text as a key release leaves it: trimmed for a code.
qsizetype settledSize(const QString& text, Rule::Release release)
{
    return release == Rule::Keep ? text.size() : TextRules::trim(text).size();
}

// What entered is cut so that the text, settled, holds at most `allowed`
// characters; never inside a surrogate pair.
void cutAt(Change& c, qsizetype allowed, Rule::Release release)
{
    if (settledSize(c.left + c.entered + c.right, release) <= allowed)
        return;
    qsizetype fits = 0;
    qsizetype over = c.entered.size();
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        if (settledSize(c.left + c.entered.left(mid) + c.right, release) <= allowed)
            fits = mid;
        else
            over = mid;
    }
    if (fits > 0 && c.entered.at(fits - 1).isHighSurrogate())
        --fits;
    const qsizetype enteredEnd = c.left.size() + c.entered.size();
    const qsizetype lost = c.entered.size() - fits;
    if (c.cursor >= enteredEnd)
        c.cursor -= int(lost);
    else if (c.cursor > c.left.size() + fits)
        c.cursor = int(c.left.size() + fits);
    c.entered.truncate(fits);
}

// The whole text as a key release leaves it: trimmed, and for a code
// upper-cased.
void asReleased(QString& text, int& cursor, Rule::Release release)
{
    if (release == Rule::Keep)
        return;
    const QString trimmed = TextRules::trim(text);
    const qsizetype leading = trimmed.isEmpty() ? text.size() : text.indexOf(trimmed);
    text = release == Rule::TrimUpper ? TextRules::upperAZ(trimmed) : trimmed;
    cursor = clamp(cursor - leading, text.size());
}

void tellRefused(QWidget* field, char32_t c)
{
    QApplication::beep();
    Refused why(refusal(c));
    QCoreApplication::sendEvent(field->window(), &why);
}

class Guard : public QValidator {
public:
    Guard(QLineEdit* edit, const Rule& rule) : QValidator(edit), edit_(edit), before_(edit->text()), rule_(rule)
    {
        // During validate() the edit already holds the new text: the old
        // one is kept here, and the length of what the program last wrote.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            before_ = text;
            if (ControlText::programWriting())
                written_ = text.size();
        });
        edit->setValidator(this);
        edit->installEventFilter(this);
    }

    static Guard* of(const QLineEdit* edit)
    {
        return dynamic_cast<Guard*>(edit->findChild<QValidator*>(QString(), Qt::FindDirectChildrenOnly));
    }

    void take(const Rule& rule)
    {
        rule_.keys = rule.keys;
        rule_.release = rule.release;
        if (rule.typingLimit > 0)
            rule_.typingLimit = rule.typingLimit;
    }
    void takeNothing() { programOnly_ = true; }
    int limit() const { return rule_.typingLimit; }

    State validate(QString& text, int& cursor) const override
    {
        // An undo (the redo that it leaves tells it from an edit) goes back
        // to what the field held.
        if (text == before_ || ControlText::programWriting() || edit_->isRedoAvailable())
            return Acceptable;
        // Under a modal dialog the field takes nothing (see ModalGuard).
        const bool underDialog = ModalGuard::refuses(edit_);
        QString settled = before_;
        int at = clamp(cursor, before_.size());
        if (!programOnly_ && !underDialog)
            settle(text, cursor, settled, at);
        if (settled == text) {
            cursor = at;
            return Acceptable;
        }
        altered_ = true;
        if (!underDialog)
            warnIfWrittenAround();
        // Nothing new: Qt takes the change back and keeps the undo history
        // (a text set whole has none, and is put back here).
        if (settled == before_ && edit_->isUndoAvailable())
            return Invalid;
        text = settled;
        cursor = at;
        return Acceptable;
    }

protected:
    // Text dragged from another field and moved here leaves that field: where
    // the rule kept only part of it, or none, the drop is a copy, so that
    // what the rule refused stays where it was.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Drop || dropping_)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        altered_ = false;
        dropping_ = true;
        QCoreApplication::sendEvent(edit_, drop);
        dropping_ = false;
        if (altered_ && drop->dropAction() == Qt::MoveAction)
            drop->setDropAction(Qt::CopyAction);
        return true;
    }

private:
    // A text set whole (no undo history: not typed, pasted or dropped) that
    // the rule refuses or rewrites, and that the program's set() did not
    // write, went around set(). With no assistive tool connected nothing
    // else sets a whole text; with one, its writes (through Qt's own
    // interfaces, unmarked) cannot be told from the program's, and nothing
    // is said.
    void warnIfWrittenAround() const
    {
        if (!edit_->isUndoAvailable() && !QAccessible::isActive())
            qWarning(
                "%s: written with setText(), which its input rule then refuses or rewrites; the program writes "
                "a field through ControlText::set()",
                qPrintable(edit_->objectName()));
    }

    void settle(const QString& text, int cursor, QString& settled, int& at) const
    {
        Change c = changeOf(text, cursor, before_);
        if (const char32_t unkept = dropRefused(c, rule_.keys))
            tellRefused(edit_, unkept);
        if (rule_.typingLimit > 0) {
            // A longer text that the program wrote may be edited within its length.
            const qsizetype allowed = std::max<qsizetype>({rule_.typingLimit, written_, before_.size()});
            cutAt(c, allowed, rule_.release);
        }
        settled = c.left + c.entered + c.right;
        at = c.cursor;
        asReleased(settled, at, rule_.release);
    }

    QLineEdit* edit_;
    QString before_;
    qsizetype written_ = 0;
    Rule rule_;
    bool programOnly_ = false;
    mutable bool altered_ = false;  // the rule changed what entered
    bool dropping_ = false;
};
}

void guard(QLineEdit* edit, const Rule& rule)
{
    if (Guard* g = Guard::of(edit))
        g->take(rule);
    else
        new Guard(edit, rule);
}

int typingLimit(const QLineEdit* edit)
{
    const Guard* g = Guard::of(edit);
    return g ? g->limit() : 0;
}

void programOnly(QLineEdit* edit)
{
    Guard* g = Guard::of(edit);
    if (!g)
        g = new Guard(edit, Rule());
    g->takeNothing();
}

void onRefusal(QWidget* window, std::function<void(const QString&)> tell)
{
    new RefusalListener(window, std::move(tell));
}
}
