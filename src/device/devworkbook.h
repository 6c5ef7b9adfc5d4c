#pragma once

// The device workbook: the empty import template, the export of the user's
// devices, and the import of a workbook into new devices with its result
// workbook. No widgets: the device page and its export and import dialogs call
// it; the tests and the workbook benchmark use it alone. Reads and writes go
// through ExcelHelper.
//
// Columns, as the template's eight titles name them: device name, type code,
// IP, port, user, password, protocol code, organisation path ("root/a/b",
// empty for the root). Every cell is written as text; the password cell of an
// export or a result stays empty.
//
// An import takes two steps in the GUI thread. readImport() reads the
// workbook and checks every row: accepted rows become devices(), creating the
// organisations of paths that do not exist yet (the organisation manager is
// GUI-thread only, and a workbook names few paths); refused rows keep their
// cells and the reason. startAdding() then asks once for the domains'
// servers when a device needs one (the first analysis server of the user's
// domain for analysis types, the first media server for decoders), and adds
// the devices on the server one request at a time through DevAddBatch, so the
// GUI never waits on the server; addingProgress() follows every answer and
// addingFinished() the last one, when importResult() holds every device's
// outcome followed by the refused rows.

#include "clientlib/excel/excelhelper.h"
#include "dm/devicerecords.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <vector>

class DevWorkbook : public QObject
{
    Q_OBJECT
public:
    explicit DevWorkbook(QObject *parent = nullptr);
    ~DevWorkbook() override;

    // ---- template and export -------------------------------------------------
    // The eight titles; the type and protocol titles list the codes the
    // client knows ("1:IPC 2:DVR ...").
    static QStringList titles();
    // The titles, then one row per device.
    static ExcelDataList exportRows(const std::vector<TelvarDevice> &devices);
    // False with *error set to the text for the operator when the file
    // cannot be written; a failed write leaves no file.
    static bool writeTemplate(const QString &path, QString *error);
    static bool writeDevices(const QString &path, const std::vector<TelvarDevice> &devices, QString *error);

    // ---- import --------------------------------------------------------------
    // The nine titles of a result workbook (the eight columns and the outcome).
    static ExcelRow importResultTitles();
    // Appends a device's result row, with the result titles first when rows is empty.
    static void appendImportResult(ExcelDataList &rows, const TelvarDevice &device, const QString &result);
    // The proposed name of an import's result: "Import_Result_<name>", always .xlsx.
    static QString importResultName(const QString &importPath);
    // False with *error set to the text for the operator.
    static bool writeImportResult(const QString &path, const ExcelDataList &rows, QString *error);

    // One data row (cells as texts, at least eight) into a device record
    // appended to devices, with uid as its device uid; false with error set to
    // the (untranslated) reason when the row is refused. Creates missing
    // organisations of the row's path; a path that cannot be resolved puts
    // the device under the root. The servers are filled in by startAdding().
    // GUI thread.
    bool parseRow(const QStringList &cells, const QString &uid, std::vector<TelvarDevice> &devices, QString &error);

    // Reads the workbook at path and checks its rows (see above). False with
    // *error set to the text for the operator when the file is missing or
    // unreadable, or no row can be added. GUI thread.
    bool readImport(const QString &path, QString *error);
    const std::vector<TelvarDevice> &devices() const { return m_devices; }
    // Refused rows: the row's cells without the password, then the reason.
    const ExcelDataList &refusedRows() const { return m_refused; }

    // Adds devices() on the server; see addingProgress/addingFinished. Once
    // per readImport().
    void startAdding();
    bool isAdding() const { return m_adding; }
    // Valid after addingFinished(): the result titles, one row per device in
    // workbook order with "success" or the server's reason, then the refused rows.
    const ExcelDataList &importResult() const { return m_result; }

Q_SIGNALS:
    // total counts the refused rows too, which are failures from the start.
    void addingProgress(int total, int failures, int successes);
    void addingFinished(int failures, int successes);

private:
    // The first analysis and media server ids (0: none) into the devices
    // that take one; mduKnown false leaves the decoders' media server unset.
    void applyServers(int iauId, int mduId, bool mduKnown);
    void addDevices();

    std::vector<TelvarDevice> m_devices;
    ExcelDataList m_refused;
    ExcelDataList m_result;
    bool m_adding = false;
};
