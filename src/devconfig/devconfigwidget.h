#pragma once

// Page 16, device configuration: the device tree on the left, the
// configuration area on the right. Opening a node checks the device's
// state, picks the configuration kind and covers the area with a loading
// indicator until the area reports its requests answered (or given up).

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/pagerequest.h"

class FormDevConfigWidget;
class FormDevTreeWidget;
class QHBoxLayout;
class QLabel;
class ZNLoaddingWidget;

class DevConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DevConfigWidget(QWidget *parent = nullptr);
    ~DevConfigWidget() override;

    void processSpecialParam(const ParamMap &params) override;
    // The window moved or resized: drawing overlays follow the video.
    void moveTransparentRect();

    FormDevTreeWidget *tree() const { return m_tree; }
    FormDevConfigWidget *area() const { return m_area; }
    bool isLoading() const;
    QString coverTextKey() const { return m_coverKey; }
    QWidget *cover() const { return m_cover; }

public Q_SLOTS:
    void showOrHideDevConfigAreaSlot(bool bFlag, QString text = QString());
    void treeItemDoubleClickedSlot(Node node, const QString &tabName);
    void slot_loadUIParamDone();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void retranslateUi() override;
    void initForm() override;

private:
    void connectSignals();
    void centreCoverLabel();

    QHBoxLayout *m_layout = nullptr;
    FormDevTreeWidget *m_tree = nullptr;
    FormDevConfigWidget *m_area = nullptr;
    BaseWidget *m_cover = nullptr;
    QLabel *m_coverLabel = nullptr;
    QString m_coverKey;
    ZNLoaddingWidget *m_loading = nullptr;
};
