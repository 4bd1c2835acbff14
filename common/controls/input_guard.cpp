#include "common/controls/input_guard.h"

#include "base/control_text.h"
#include "base/modal_guard.h"
#include "base/textrules.h"
#include "common/records/fixed_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <optional>
#include <utility>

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
// that the keys refuse.
struct Dropped {
    bool any = false;
    char32_t unkept = 0;  // the first that the record cannot keep (0: none)
};

// Takes out the characters of what entered from `from` on, `n` of them,
// the caret following.
void removeEntered(Change& c, qsizetype from, qsizetype n)
{
    const qsizetype start = c.left.size() + from;
    if (c.cursor > start)
        c.cursor -= int(std::min<qsizetype>(n, c.cursor - start));
    c.entered.remove(from, n);
}

Dropped dropRefused(Change& c, Rule::Keys keys)
{
    Dropped dropped;
    for (qsizetype i = 0; i < c.entered.size();) {
        qsizetype width = 1;
        const char32_t code = characterAt(c.entered, i, width);
        const bool keepsIt = FixedText::keeps(code);
        if (keepsIt && accepts(c.entered.at(i), keys)) {
            i += width;
            continue;
        }
        removeEntered(c, i, width);
        dropped.any = true;
        if (!keepsIt && dropped.unkept == 0)
            dropped.unkept = code;
    }
    return dropped;
}

// The blanks that came in around a refused character and now stand at
// either end of the field go with it: a save would drop them (FixedText),
// and the field shows what a save keeps.
void dropBlanksAtTheEnds(Change& c)
{
    const auto blank = [](QChar ch) { return ch.unicode() <= 32; };
    if (c.left.isEmpty()) {
        qsizetype n = 0;
        while (n < c.entered.size() && blank(c.entered.at(n)))
            ++n;
        removeEntered(c, 0, n);
    }
    if (c.right.isEmpty()) {
        qsizetype n = 0;
        while (n < c.entered.size() && blank(c.entered.at(c.entered.size() - 1 - n)))
            ++n;
        removeEntered(c, c.entered.size() - n, n);
    }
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

// The last refusal of the window is over: an edit was taken whole, or the
// focus left a field.
void tellRefusalOver(QWidget* field)
{
    Refused over{QString()};
    QCoreApplication::sendEvent(field->window(), &over);
}

// What the rule keeps of an edit that it changed: the field's text before
// the edit, and after it with the caret.
struct Settled {
    QString before;
    QString text;
    int cursor = 0;
};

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
        connect(edit, &QLineEdit::selectionChanged, this, [this] {
            wholeSelected_ = edit_->hasSelectedText() && edit_->selectedText().size() == edit_->text().size();
        });
        // Qt's accessible interface of an edit moves the caret and selects
        // without asking whether the edit takes input.
        rememberCaret();
        connect(edit, &QLineEdit::cursorPositionChanged, this, &Guard::keepCaret);
        connect(edit, &QLineEdit::selectionChanged, this, &Guard::keepCaret);
        edit->setValidator(this);
        // An editable combo box hands its keys to the edit past the edit's
        // own filters.
        auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
        if (combo && combo->lineEdit() == edit) {
            combo_ = combo;
            combo->installEventFilter(this);
        }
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
        if (text == before_ || ControlText::programWriting() || enteringSettled_ || edit_->isRedoAvailable())
            return Acceptable;
        // Under a modal dialog the field takes nothing (see ModalGuard).
        const bool underDialog = ModalGuard::refuses(edit_);
        QString settled = before_;
        int at = clamp(cursor, before_.size());
        bool refused = false;
        if (!programOnly_ && !underDialog)
            refused = settle(text, cursor, settled, at, true);
        if (settled == text) {
            cursor = at;
            // Taken whole: a refusal told before is over; not so for the
            // text that a refusal left, which Qt validates once more.
            if (!refused && text != rewritten_)
                tellRefusalOver(edit_);
            rewritten_.clear();
            return Acceptable;
        }
        altered_ = true;
        if (edit_->isUndoAvailable()) {
            // An edit that the undo history holds (typed, pasted, dropped):
            // Qt takes it back and keeps the history whole. What the rule
            // keeps of it enters once Qt is done, as an edit of its own.
            if (settled != before_ && delivering_ > 0)
                settled_ = Settled{before_, settled, at};
            if (settled == before_ || delivering_ > 0)
                return Invalid;
        }
        // Set whole (a tool, or the program around set()), or an edit that
        // came some other way: the rule's text takes its place.
        if (!underDialog)
            warnIfWrittenAround();
        text = settled;
        cursor = at;
        rewritten_ = settled;
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod: return deliver(watched, event);
        case QEvent::MouseButtonRelease:  // the middle button pastes
            return isPaste(event) && deliver(watched, event);
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (watched != edit_)
                return false;
            answerDrag(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::Drop:
            if (watched != edit_)
                return false;
            drop(static_cast<QDropEvent*>(event));
            return true;
        case QEvent::ContextMenu: return watched == edit_ && contextMenu(static_cast<QContextMenuEvent*>(event));
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                tellRefusalOver(edit_);
            return false;
        }
        default: return false;
        }
    }

private:
    // The edit (or its combo box) takes the event now, as it would once
    // this filter, its first, let it through; what the rule kept of an
    // edit that it brought then enters.
    bool deliver(QObject* watched, QEvent* event)
    {
        const bool paste = isPaste(event);
        ++delivering_;
        if (watched == combo_)
            combo_->event(event);
        else
            edit_->event(event);
        --delivering_;
        enterSettled(paste);
        return true;
    }

    // A paste by the keys or the middle button: one step of its own in the
    // undo history.
    static bool isPaste(const QEvent* event)
    {
        if (event->type() == QEvent::KeyPress)
            return static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Paste);
        return event->type() == QEvent::MouseButtonRelease
               && static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
    }

    // What the rule kept of an edit that Qt took back enters as an edit of
    // the user's, in its place in the undo history; a paste closes its step.
    void enterSettled(bool paste)
    {
        if (!settled_)
            return;
        const Settled s = *settled_;
        settled_.reset();
        if (edit_->text() != s.before)
            return;
        const Change c = changeOf(s.text, s.cursor, s.before);
        const qsizetype replaced = s.before.size() - c.left.size() - c.right.size();
        enteringSettled_ = true;
        if (replaced > 0)
            edit_->setSelection(int(c.left.size()), int(replaced));
        else
            edit_->setCursorPosition(int(c.left.size()));
        edit_->insert(c.entered);
        enteringSettled_ = false;
        // A move of the caret closes the step, as the end of a paste does.
        if (paste)
            edit_->setCursorPosition(s.cursor > 0 ? s.cursor - 1 : std::min(1, int(s.text.size())));
        edit_->setCursorPosition(s.cursor);
    }

    // Under a modal dialog the caret and the selection stay where they were,
    // as the text does; what the program writes moves them as ever.
    void keepCaret()
    {
        if (restoringCaret_)
            return;  // the signals of the restoring itself
        if (!ModalGuard::refuses(edit_) || ControlText::programWriting()) {
            rememberCaret();
            return;
        }
        restoringCaret_ = true;
        if (caret_.length == 0) {
            edit_->deselect();
            edit_->setCursorPosition(caret_.at);
        } else if (caret_.at == caret_.start) {  // selected backwards: the caret at its start
            edit_->setSelection(caret_.start + caret_.length, -caret_.length);
        } else {
            edit_->setSelection(caret_.start, caret_.length);
        }
        restoringCaret_ = false;
    }

    struct Caret {
        int start = -1;  // of the selection (-1: none)
        int length = 0;
        int at = 0;
    };
    void rememberCaret() { caret_ = {edit_->selectionStart(), edit_->selectionLength(), edit_->cursorPosition()}; }

    // Whether the rule takes whole the text dragged over the edit, dropped
    // where the drag stands. The edit's own text, dragged within it, is.
    bool takesWhole(const QDropEvent* drag) const
    {
        if (drag->source() == edit_ || !drag->mimeData()->hasText() || programOnly_)
            return true;
        const QString dropped = drag->mimeData()->text();
        const int at = clamp(edit_->cursorPositionAt(drag->position().toPoint()), before_.size());
        const QString text = before_.left(at) + dropped + before_.mid(at);
        QString settled;
        int cursor = 0;
        settle(text, int(at + dropped.size()), settled, cursor, false);
        return settled == text;
    }

    // Text dragged from elsewhere that the rule would keep only in part, or
    // not at all, is taken as a copy, so that what the rule refuses stays
    // where it was; where the source offers no copy, it is not taken.
    void answerDrag(QDragMoveEvent* drag)
    {
        edit_->event(drag);
        if (!drag->isAccepted() || takesWhole(drag))
            return;
        if (drag->possibleActions() & Qt::CopyAction)
            drag->setDropAction(Qt::CopyAction);
        else
            drag->ignore();
    }

    void drop(QDropEvent* drop)
    {
        if (!takesWhole(drop) && !(drop->possibleActions() & Qt::CopyAction)) {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            return;
        }
        altered_ = false;
        deliver(edit_, drop);
        if (altered_ && drop->dropAction() == Qt::MoveAction)
            drop->setDropAction(Qt::CopyAction);
    }

    // The edit's own menu, its Paste through the rule as Ctrl+V is.
    bool contextMenu(QContextMenuEvent* event)
    {
        QMenu* menu = edit_->createStandardContextMenu();
        for (QAction* action : menu->actions())
            if (QObject::disconnect(action, &QAction::triggered, edit_, &QLineEdit::paste)
                || QObject::disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste())))
                connect(action, &QAction::triggered, this, [this] {
                    ++delivering_;
                    edit_->paste();
                    --delivering_;
                    enterSettled(true);
                });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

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

    // What the rule keeps of the text; `tell`: a refusal beeps and says
    // why. Returns whether a character was refused.
    bool settle(const QString& text, int cursor, QString& settled, int& at, bool tell) const
    {
        Change c = changeOf(text, cursor, before_);
        const qsizetype brought = c.entered.size();
        const Dropped dropped = dropRefused(c, rule_.keys);
        if (dropped.unkept != 0 && tell)
            tellRefused(edit_, dropped.unkept);
        if (dropped.any) {
            dropBlanksAtTheEnds(c);
            // An edit (not a text set whole) that brings nothing that the
            // field takes changes nothing, as a refused key does not.
            if (brought > 0 && c.entered.isEmpty() && edit_->isUndoAvailable()) {
                settled = before_;
                at = clamp(c.left.size(), before_.size());
                return true;
            }
        }
        if (rule_.typingLimit > 0) {
            // A longer text that the program wrote may be edited within its
            // length, until the user empties the field or replaces all of it.
            const bool all = (c.left.isEmpty() && c.right.isEmpty()) || wholeSelected_;
            if (all && tell)
                written_ = 0;
            const qsizetype allowed =
                all ? rule_.typingLimit : std::max<qsizetype>({rule_.typingLimit, written_, before_.size()});
            cutAt(c, allowed, rule_.release);
        }
        settled = c.left + c.entered + c.right;
        at = c.cursor;
        asReleased(settled, at, rule_.release);
        return dropped.any;
    }

    QLineEdit* edit_;
    QComboBox* combo_ = nullptr;
    QString before_;
    mutable qsizetype written_ = 0;
    Rule rule_;
    bool programOnly_ = false;
    bool wholeSelected_ = false;
    int delivering_ = 0;                      // an event that may bring text is being delivered
    mutable std::optional<Settled> settled_;  // to enter once it is
    bool enteringSettled_ = false;
    Caret caret_;  // as the edit last held it outside a modal dialog, or as the program put it
    bool restoringCaret_ = false;
    mutable QString rewritten_;     // the text that validate() last put in place of an edit
    mutable bool altered_ = false;  // the rule changed what entered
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
