#pragma once
#include <QWidget>

class QLabel;

class TfrmTurni : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTurni(QWidget* parent = nullptr);

    QLabel* lblFile;

protected:
    void closeEvent(QCloseEvent* event) override;
};
