#include "common/input_guard.h"

#include "base/control_text.h"
#include "base/textrules.h"

#include <QEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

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

namespace {
int clamp(qsizetype at, qsizetype size) { return int(std::clamp<qsizetype>(at, 0, size)); }

// What a change put into the text (between the part that it left at the
// start and the part that it left at the end) loses the characters that the
// keys refuse; what was there before stays, a stored text as it was.
void dropRefused(QString& text, int& cursor, const QString& before, Rule::Keys keys)
{
    const qsizetype shortest = std::min(text.size(), before.size());
    qsizetype start = 0;
    while (start < shortest && text.at(start) == before.at(start))
        ++start;
    qsizetype end = 0;
    while (end < shortest - start && text.at(text.size() - 1 - end) == before.at(before.size() - 1 - end))
        ++end;
    QString entered;
    int at = cursor;
    for (qsizetype i = start; i < text.size() - end; ++i) {
        if (accepts(text.at(i), keys))
            entered += text.at(i);
        else if (i < cursor)
            --at;
    }
    text = text.left(start) + entered + text.right(end);
    cursor = clamp(at, text.size());
}

// What a key release does to the whole text: trimmed, and for a code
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

class Guard : public QValidator {
public:
    Guard(QLineEdit* edit, const QList<QWidget*>& watched, const Rule& rule, bool programOnly)
        : QValidator(edit), before_(edit->text()), rule_(rule), programOnly_(programOnly)
    {
        // During validate() the edit already holds the new text: the old
        // one is kept here.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
        for (QWidget* w : watched)
            w->installEventFilter(this);
        edit->setValidator(this);
    }

    State validate(QString& text, int& cursor) const override
    {
        if (text == before_ || ControlText::programWriting())
            return Acceptable;
        if (programOnly_) {
            text = before_;
            cursor = clamp(cursor, text.size());
            return Acceptable;
        }
        // A key that the rule refuses never gets here; anything else that
        // enters while a key is down (a drop with Ctrl held) is no key.
        dropRefused(text, cursor, before_, rule_.keys);
        if (!keyDown_)
            asReleased(text, cursor, rule_.release);
        if (overLimit(text)) {
            cursor = clamp(cursor - (text.size() - before_.size()), before_.size());
            text = before_;
        }
        return Acceptable;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: keyDown_ = true; break;
        case QEvent::KeyRelease:
        case QEvent::FocusOut: keyDown_ = false; break;
        default: break;
        }
        return false;
    }

private:
    // As with the maximum length, a longer text that the program wrote may
    // be shortened but not lengthened. Under a key the text counts as its
    // release will leave it (a pasted code's blanks go then).
    bool overLimit(const QString& text) const
    {
        if (rule_.typingLimit <= 0)
            return false;
        QString settled = text;
        int unused = 0;
        asReleased(settled, unused, rule_.release);
        return settled.size() > rule_.typingLimit && settled.size() > before_.size();
    }

    QString before_;
    Rule rule_;
    bool programOnly_;
    bool keyDown_ = false;
};
}

void guard(QLineEdit* edit, const QList<QWidget*>& watched, const Rule& rule) { new Guard(edit, watched, rule, false); }

void programOnly(QLineEdit* edit) { new Guard(edit, {}, Rule(), true); }
}
