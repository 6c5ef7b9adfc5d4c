#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The first window of the program until the shell stands: signs in to the
// platform server and lists the devices and channels the user may see.
class BootstrapWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BootstrapWindow(QWidget *parent = nullptr);
    ~BootstrapWindow() override;

    int clientHandle() const { return m_clientHandle; }

Q_SIGNALS:
    void signedIn();
    void listLoaded(int deviceCount);

private:
    void signIn();
    void signOut();
    void loadDevices();
    void showError(int code);

    QLineEdit *m_server;
    QLineEdit *m_port;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QPushButton *m_signIn;
    QPushButton *m_signOut;
    QLabel *m_status;
    QTreeWidget *m_devices;
    int m_clientHandle = 0;
};
