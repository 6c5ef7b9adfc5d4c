#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>

struct AppConfigShortcut;
class QLineEdit;
class QTimer;
class QWidget;

// The hot-key section of the settings dialog: one read-only field per
// function ("lineEdit<Function>", labelled "label<Function>"). A clicked
// field captures the next key press; a key that cannot be a hot key or that
// another function has shows a tip in the field for a second. Each field
// remembers its key apart from what it shows, so a tip is never stored.
class HotKeyFields : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCount = 13;

    // Takes the fields and labels of the form, each showing its default.
    explicit HotKeyFields(QWidget *form);

    // The default key of each function, in the form's row order.
    static QStringList defaultKeys();
    // The key text a key press stands for in a field: empty for modifiers
    // alone (nothing to do), "-" for keys that cannot be hot keys.
    static QString keyText(int key, Qt::KeyboardModifiers modifiers);

    void retranslate();
    // Shows the record's keys; an empty one becomes its default in the
    // record too. True when the record was changed so.
    bool show(AppConfigShortcut &keys);
    void showDefaults();
    // Two functions on one key (an empty field counts as its default).
    bool hasConflict() const;
    // Writes each field's remembered key (or its default) into the record;
    // true when one differed.
    bool storeInto(AppConfigShortcut &keys) const;
    // Ends a capture: a tip shown gives way to the key, no field captures.
    void release();

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // A field was clicked.
    void pressed();

private:
    QString keyOf(int row) const;
    void closeTip();
    void showTip(const QString &key);

    QWidget *m_form;
    QList<QLineEdit *> m_edits;
    QLineEdit *m_current = nullptr;
    QMap<QString, QString> m_keys; // field's object name -> its remembered key
    QTimer *m_tipTimer;
};
