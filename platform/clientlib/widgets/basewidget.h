#pragma once

#include "clientlib/widgets/pagerequest.h"

#include <QtCore/QPair>
#include <QtCore/QVector>
#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QTimer;
// The preview layout a page was opened with (clientlib/widgets/pageparams.h):
// held behind a pointer, so that a page that keeps none does not read it.
struct PREVIEWCONFIGPARAM;

// Base of every page and dialog. Life cycle: initForm() once by the
// subclass's constructor, retranslateUi() on every language change,
// doAfterWidgetShow()/doAfterWidgetHide() on every show and hide,
// releaseResource() when the page's tab closes. Enter/Return reach
// shortcutEnter(), Escape shortcutClose(). Style sheets paint its background.
class BaseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaseWidget(QWidget *parent = nullptr);
    ~BaseWidget() override;

    virtual void initForm() {}
    virtual void retranslateUi() {}
    virtual void doAfterWidgetShow() {}
    virtual void doAfterWidgetHide() {}
    virtual void releaseResource() {}
    // The program is quitting: last chance to save what the page holds.
    virtual void appQuitProcess() {}
    virtual void processSpecialParam(const ParamMap &params) { Q_UNUSED(params) }
    virtual void shortcutEnter() {}
    virtual void shortcutClose() {}

    virtual void setPreviewConfigParam(const PREVIEWCONFIGPARAM &param);
    const PREVIEWCONFIGPARAM &getPreviewConfigParam() const { return *m_previewParam; }
    // The live layout of a preview page, for the saved layout file.
    virtual QString getSelectLayoutId() const;
    virtual QString getCurLayoutMode() const;
    virtual QVector<QPair<int, int>> getCurrLayoutList() const;
    virtual int getPicInPicModel() const;
    virtual QVector<QString> getPicInPicPos() const;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }

    // A transient tip over the top of the widget: kind 1 success or
    // information, 2 warning, 3 error. It goes away after a few seconds.
    void setTips(const QString &text, const int &kind);
    // Where a tip or flow-down message over host starts: near the top, but
    // below the title row of a window that has one (labelTitle, titleLabel,
    // titileLabel, widgetTitle), which it would hide.
    static int tipTop(const QWidget *host, int top);

    // Checks a field through doVerifyLineEditText. A failure marks the field
    // (dynamic property "verifyFailed", the texts in its tool tip and in
    // "verifyText") and shows the texts as an error tip; a pass clears the mark.
    bool verifyLineEditText(QLineEdit *edit);

    // Set when the page's tab is closing; the page is released afterwards.
    bool m_bClosing = false;

Q_SIGNALS:
    void gotoFunctionCard(FunctionWidget function, ParamMap params);
    void wndChanged();

protected:
    // The check of one field: appends the texts of its failures to errorText.
    virtual bool doVerifyLineEditText(QLineEdit *edit, QString &errorText)
    {
        Q_UNUSED(edit)
        Q_UNUSED(errorText)
        return true;
    }

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_id = -1;
    const std::unique_ptr<PREVIEWCONFIGPARAM> m_previewParam;
    QLabel *m_tip = nullptr;
    QTimer *m_tipTimer = nullptr;
};
