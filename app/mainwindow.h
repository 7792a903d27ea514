#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>

/// The program's one window; it owns every panel, the sensor device and the project.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
};

#endif
