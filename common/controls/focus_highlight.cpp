#include "common/controls/focus_highlight.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace {
class HighlightBox : public QWidget {
public:
    HighlightBox(QWidget* edit, const QString& effName, std::function<void()> leave) : leave_(std::move(leave))
    {
        eff_ = new QFrame(this);
        eff_->setObjectName(effName);
        eff_->setStyleSheet(QStringLiteral("background-color: #FFFF00; border-radius: 3px;"));
        eff_->hide();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(edit);
        edit->installEventFilter(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        eff_->setGeometry(rect());
        eff_->lower();
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            eff_->show();
        else if (event->type() == QEvent::FocusOut) {
            eff_->hide();
            // A dialog coming up or a popup opening does not leave the edit.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (leave_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                leave_();
        }
        return false;
    }

private:
    QFrame* eff_;
    std::function<void()> leave_;
};
}

QWidget* FocusHighlight::wrap(QWidget* edit, const QString& effName, std::function<void()> leave)
{
    return new HighlightBox(edit, effName, std::move(leave));
}
