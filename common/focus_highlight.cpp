#include "common/focus_highlight.h"
#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace {
class HighlightBox : public QWidget {
public:
    HighlightBox(QWidget* edit, const QString& effName)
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
    void resizeEvent(QResizeEvent*) override { eff_->setGeometry(rect()); eff_->lower(); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            eff_->show();
        else if (event->type() == QEvent::FocusOut)
            eff_->hide();
        return false;
    }

private:
    QFrame* eff_;
};
}

QWidget* FocusHighlight::wrap(QWidget* edit, const QString& effName)
{
    return new HighlightBox(edit, effName);
}
