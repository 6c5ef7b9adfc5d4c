#pragma once

// The import of persons with their face pictures into the platform's face
// libraries, from a person sheet or (picture-folder mode) from a folder of
// pictures named "name#gender#birthday#number#library#type". See
// ImportPersonTaskBase for the road shared with the recorder import.

#include "ai/import/importpersontaskbase.h"

#include "dm/airecords.h"

#include <QtCore/QSet>
#include <QtCore/QMap>

#include <map>
#include <string>
#include <vector>

class ImportPersonInfoTask : public ImportPersonTaskBase
{
    Q_OBJECT
public:
    explicit ImportPersonInfoTask(QObject *parent = nullptr);
    ~ImportPersonInfoTask() override;

    void setLibraryId(const int &id) { m_targetLibrary = id; }
    void setGuardianMode(bool on) { m_guardian = on; }

    AddPersonInfoThread *adder() const { return m_pObjAddPersonInfoThread; }

public Q_SLOTS:
    void slot_sendSuccessItem(const TelvarArchiveList &p_archiveList);
    void slot_sendFailItem(const QString &p_strRemark, const TelvarArchiveInfoList &p_archiveInfoList);

protected:
    void loadReferenceData() override;
    bool readPictureFolder() override;
    bool readSheetAndHeader(ExcelRow *header) override;
    void organizePersonRow(const ExcelRow &row) override;
    QStringList personChecks(int index, const QString &entry, QString *found) override;
    void startAdder() override;
    void stopAdder() override;
    void pictureUploaded(int index, const Upload &upload) override;
    QList<QVariant> resultHeader() const override;
    QList<QVariant> resultRow(int index, bool ok, const QString &reason, bool checksFailed) const override;
    void countsChanged(int failed, int succeeded) override;

private:
    // The platform's type id of a name, adding the type when none has it: 0
    // once 100 types were added in this import, -1 when adding failed.
    int getTypeID(const QString &name);
    bool addPersonType(const QString &name, int &id);
    void parseTypeHeader(const QString &text);
    int resolveLibraryPath(const QString &path, const QString &separator);
    QString libraryPathName(int libraryId) const;
    QString generatedNumber();
    // The row of a person rejected before acceptance.
    QList<QVariant> rejectedRow(const TelvarArchive &person, const QStringList &pictures, const QString &reason,
                                const QString &libraryText) const;

    AddPersonInfoThread *m_pObjAddPersonInfoThread = nullptr;
    int m_targetLibrary = 0;
    bool m_guardian = false;
    int m_addedTypes = 0;
    int m_generated = 0;
    bool m_tooManyTypes = false;

    // Read on the task's thread before the first upload, read-only afterwards.
    QMap<int, QString> m_types;
    QMap<int, int> m_headerCodes;
    std::vector<TelvarPersonGroup> m_groups;
    QMap<int, QString> m_libraries;
    QHash<QString, int> m_resolvedPaths;
    int m_topLibrary = -99999;

    // Guarded by m_lock.
    std::vector<TelvarArchive> personToAdd;
    std::vector<TelvarArchiveAccessInfo> m_access;
    QHash<QString, int> m_personsHash; // number -> index
    QMap<std::string, TelvarArchiveInfo> m_mapPersonsInfoList;
    // Persons whose birthday cell held something that is no date.
    QSet<int> m_badBirthdays;
};
