#pragma once
#include <QLabel>

// A picture or text that acts as a button: the mouse clicks it, Tab reaches
// it (a click leaves the focus where it was), Return or Space presses it, a
// frame shows while it has the focus, and a screen reader knows it as a
// button that it can press.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // A picture or text that acts with this one as one control (a picture
    // beside its link, the parts of a menu's area): the mouse on it acts on
    // this one; it takes no focus and is no button of its own for a screen
    // reader.
    void addPart(ClickableLabel* part);
    bool isPart() const { return part_; }

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool part_ = false;
};
