#pragma once

// One person's health archive: the person, the face picture and the current
// body-examination entry; in the edit state a new entry is typed and saved
// (the server keeps it as the newest). Embedded read-only in the search's
// detail dialog.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QString>

#include <memory>

class PersonHealthArchive;
class QLineEdit;
class HealthHistoryWidget;

struct HealthBaseInfoShowData;

class HealthBaseInfoWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthBaseInfoWidget(QWidget *parent = nullptr);
    ~HealthBaseInfoWidget() override;

    void queryHealthArchive(int personId);
    void clearShowData();
    void setReadOnlyMode();
    // The picture shown (the no-data picture until the face has arrived) and
    // the record shown.
    QString shownPicturePath() const;
    const PersonHealthArchive &shownRecord() const;
    bool isEditState() const;
    int personId() const;
    HealthHistoryWidget *historyDialog() const;

    void retranslateUi() override;
    void initForm() override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    void archiveShown(bool ok);
    void saved(bool ok);
    void pictureShown(const QString &path);

public Q_SLOTS:
    void on_pushButtonUpdateRecords_clicked();
    void on_pushButtonHistory_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonCancel_clicked();

private:
    void setShowData(const PersonHealthArchive &record);
    void setEditState(bool edit);
    void setExamDataVisible(bool hasExamData);
    bool verifyInput();
    void startDownloadPic(const QString &url);
    void showPicture(const QString &path);

    struct Private;
    std::unique_ptr<Private> d;
};
