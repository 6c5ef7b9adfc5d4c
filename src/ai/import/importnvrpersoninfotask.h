#pragma once

// The import of persons with their face pictures into the person libraries
// stored on one recorder, from a person sheet or a folder of named pictures.
// Read like the platform import, with the recorder's differences: types are
// names of the recorder's person types (added to it when missing), the
// library is the name of one of its libraries, only ".jpg" pictures of a
// folder cell are taken, and persons are added one request at a time.

#include "ai/import/importpersontaskbase.h"

#include <QtCore/QMap>

#include <string>
#include <vector>

class ImportNVRPersonInfoTask : public ImportPersonTaskBase
{
    Q_OBJECT
public:
    explicit ImportNVRPersonInfoTask(QObject *parent = nullptr);
    ~ImportNVRPersonInfoTask() override;

    void setDeviceId(const int &id) { m_deviceId = id; }
    AddNvrPersonInfoThread *adder() const { return m_adder; }

public Q_SLOTS:
    void slot_sendSuccessItem(const ST_NvrPersonInfo &p_nvrPersonInfo);
    void slot_sendFailItem(const QString &p_strRemark, const ST_NvrPersonInfo &p_nvrPersonInfo);

protected:
    void loadReferenceData() override;
    bool readPictureFolder() override;
    void organizePersonRow(const ExcelRow &row) override;
    QStringList personChecks(int index, const QString &entry, QString *found) override;
    void startAdder() override;
    void stopAdder() override;
    void pictureUploaded(int index, const Upload &upload) override;
    QList<QVariant> resultHeader() const override;
    QList<QVariant> resultRow(int index, bool ok, const QString &reason, bool checksFailed) const override;

private:
    bool addPersonType(const QString &name);
    bool checkLibGroup(const QString &name);
    QList<QVariant> rowOf(const ST_MSGNvrPersonIndex &person, const QStringList &pictures, bool ok,
                          const QString &reason) const;

    AddNvrPersonInfoThread *m_adder = nullptr;
    int m_deviceId = 0;
    int m_generated = 0;
    // Task thread only while reading.
    std::vector<std::string> m_libraryNames;
    QStringList m_types;

    // Guarded by m_lock.
    std::vector<ST_MSGNvrPersonIndex> personToAdd;
    // The gender as read, before it is narrowed into the record's 8 bits.
    std::vector<int> m_genders;
    QHash<QString, int> m_personsHash;
    QMap<std::string, ST_NvrPersonInfo> m_mapPersonsInfoList;
};
