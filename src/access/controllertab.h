#pragma once

// A tab of the access controller's device page: it reads its groups of one
// controller and writes them back, answering each later (never waiting).
// A tab is "loaded" for the controller whose answer it shows; the page
// writes only a tab loaded for the controller it shows, so a form that was
// never read (a failed read, a newly chosen controller) sends nothing.

#include "clientlib/widgets/basewidget.h"
#include "message/accessmessages.h"

#include <functional>
#include <vector>

class QComboBox;
class TelvarDevice;

class ControllerTab : public BaseWidget
{
    Q_OBJECT
public:
    using BaseWidget::BaseWidget;

    // Reads the tab's groups of the controller; queried() tells the end.
    // A null device fails at once.
    virtual void queryParam(const TelvarDevice *device) = 0;
    // Writes the form to the controller; applied() tells the end.
    virtual void applyParam(int deviceId) = 0;
    // The controller whose answer the form shows, -1 none.
    int loadedDevice() const { return m_loaded; }

Q_SIGNALS:
    void queried(bool ok, const QString &error);
    void applied(bool ok, const QString &error);

protected:
    // One item of a tab's list: its code and the key of its text.
    struct ListItem
    {
        int code;
        const char *key;
    };
    // Fills an empty list, or relabels a filled one in place, keeping its
    // selection (a language change changes no value).
    static void fillList(QComboBox *box, const std::vector<ListItem> &items);

    // A read of the groups of a whole controller (devAttr 1).
    static TelvarGetAccessControlConfigsRequestMessage readRequest(const TelvarDevice &device,
                                                                  const std::vector<int> &groups);
    // A write of the groups to one controller, found in the client's cache;
    // false when the cache does not know it.
    static bool writeRequest(int deviceId, const std::vector<int> &groups,
                             TelvarSetAccessControlConfigsRequestMessage &request);
    // The text of a failed request: its code's, or "TK_UnknownError".
    static QString failureText(int code);
    // The answer of a write to one controller: its result is 0.
    static bool stored(const TelvarSetAccessControlConfigsResponseMessage &answer);

    // Reads groups of the controller (a null device fails at once); the
    // answer of the latest read goes to shown with the read's number, which
    // then tells queried(); a failed read tells it here.
    void read(const TelvarDevice *device, const std::vector<int> &groups,
              std::function<void(const TelvarGetAccessControlConfigsResponseMessage &, int serial)> shown);
    // Sends a write made by writeRequest; applied() tells whether the
    // controller stored it.
    void write(const TelvarSetAccessControlConfigsRequestMessage &request);

    int m_loaded = -1;
    // Each read's number: the answer of a read a later one replaced is dropped.
    int m_serial = 0;
};
