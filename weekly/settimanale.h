#pragma once
#include <QWidget>

class QLabel;

class TfrmSettimanale : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSettimanale(QWidget* parent = nullptr);

    QLabel* lblFile;
};
