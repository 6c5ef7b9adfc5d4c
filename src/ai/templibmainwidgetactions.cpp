#include "ai/templibmainwidget.h"
#include "ai/templibmainwidget_p.h"

// The strangers page's actions: the filter and its chips, deleting strangers,
// enrolling them into a library, and the library's settings.

void TempLibMainWidget::on_pushButtonFilter_clicked()
{
    d->filterDialog->move(mapToGlobal(QPoint(ui->filter->x(), ui->filter->y() + ui->filter->height() + 1)));
    if (d->filterDialog->isHidden()) {
        d->filterDialog->show();
        d->filterDialog->doAfterWidgetShow();
    } else {
        d->filterDialog->hide();
    }
}

void TempLibMainWidget::slotStartFilterSearch(TempLibFilterParam param)
{
    d->condition = param;
    d->chips->show(strangerrows::chipTexts(param));
    d->announceFilter = true;
    slotGoToPage(1, ui->pager->getCurPageSize());
}

void TempLibMainWidget::FilterTipsclose(QString strcontent)
{
    const QString key = strcontent.section(QLatin1Char(':'), 0, 0);
    TempLibFilterParam param = d->condition;
    if (key.contains(templib::tr_("TK_DevName"))) {
        param.deviceText = templib::tr_("TK_SelectAll");
        param.channelUids.clear();
        const QVector<NODE> all = d->filterDialog->getAllDevices();
        for (const NODE &n : all)
            if (const TelvarChannel *c = SessionDevices::getChannelById(n.id))
                param.channelUids.push_back(c->get_channel_uid());
        d->filterDialog->setSelectedDevices(all);
        d->filterDialog->setSavedDevices(all);
    }
    if (key.contains(strangerrows::occursLabel())) {
        param.occurs = 0;
        d->filterDialog->setOccurs(0);
        d->filterDialog->setSavedOccurs(0);
    }
    if (key.contains(templib::tr_("TK_SnapTime"))) {
        param.startTime.clear();
        param.endTime.clear();
        d->filterDialog->setTimeTypeIndex(0);
        d->filterDialog->setSavedTimeType(0);
    }
    slotStartFilterSearch(param);
}

TempGroupInfoList TempLibMainWidget::chosen() const
{
    TempGroupInfoList out;
    if (ui->stack->currentWidget() == ui->table) {
        for (const QString &id : ui->table->getIdsSelected())
            for (const TempGroupInfo &s : d->strangers)
                if (s.get_id() == id.toInt()) {
                    out.push_back(s);
                    break;
                }
        return out;
    }
    for (const auto &card : d->cardMap)
        if (card.first->isCheck())
            out.push_back(card.second);
    return out;
}

void TempLibMainWidget::on_pushButtonDelete_clicked()
{
    const TempGroupInfoList list = chosen();
    if (list.empty()) {
        setTips(templib::tr_("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slot_ConfirmToDeletePerson(list);
}

void TempLibMainWidget::slot_ConfirmToDeletePerson(TempGroupInfoList p_groupInfoList)
{
    d->toDelete = p_groupInfoList;
    if (!d->confirm) {
        d->confirm = new ZNMessageDialog(this);
        d->confirm->setObjectName(QStringLiteral("confirmDeleteStrangers"));
    }
    d->confirm->ask(this, templib::tr_("TK_TempLib"), templib::tr_("TK_PersonDeleteConfim"), [this] { slot_ConfirmToDeletePersons(); });
}

void TempLibMainWidget::slot_ConfirmToDeletePersons()
{
    if (d->toDelete.empty()) {
        setTips(templib::tr_("TK_SeletePersonfaceToDelete"), 1);
        qDebug() << "slotConfirmToDeletePersons m_idlist is empty";
        return;
    }
    slot_DeletePersonAndFace(d->toDelete);
}

void TempLibMainWidget::slot_DeletePersonAndFace(TempGroupInfoList &p_groupInfoList)
{
    // One deletion at a time: a confirmation while one is on its way sends nothing.
    if (d->deleteTicket)
        return;
    std::vector<int> ids;
    for (const TempGroupInfo &s : p_groupInfoList)
        ids.push_back(s.get_id());
    TelvarDelTemporaryGroupRequestMessage request;
    request.setobjArchiveID(ids);
    ui->remove->setEnabled(false);
    const auto ended = [this] {
        d->deleteTicket = 0;
        ui->remove->setEnabled(d->collecting);
    };
    d->deleteTicket = ClientRequest::send<TelvarDelTemporaryGroupResponseMessage>(
            request, this,
            [this, ended](TelvarDelTemporaryGroupResponseMessage &) {
                ended();
                slotGoToPage(1, ui->pager->getCurPageSize());
                setTips(templib::tr_("TK_DeleteSuccess"), 1);
            },
            [this, ended](const ClientRequestError &error) {
                ended();
                setTips(templib::tr_("TK_personDeleteFailed") + error.text(), 2);
            });
}

void TempLibMainWidget::on_pushButtonBatchEnroll_clicked()
{
    if (!d->batchDialog) {
        d->batchDialog = new TempLibBatchAdd(this);
        connect(d->batchDialog, &TempLibBatchAdd::batchAddFinished, this, &TempLibMainWidget::slotAddPersonFinished);
    }
    const TempGroupInfoList list = chosen();
    if (list.empty()) {
        setTips(templib::tr_("TK_NoSelectItem"), 1);
        return;
    }
    d->batchDialog->showBatchAdd(list);
}

void TempLibMainWidget::enrollOne(const TempGroupInfo &stranger)
{
    std::string server;
    std::string path;
    if (!strangerrows::faceOf(stranger, &server, &path))
        return;
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(QString::fromStdString(path));
    // A new person (of the library chosen in the form) named as the
    // stranger; the stranger leaves the temporary library once it is stored,
    // as a batch enrolment does. The form adds the person: the stranger's id
    // is not the person's.
    d->enrolling = stranger;
    TelvarArchive archive;
    archive.gender = 1;
    archive.name = stranger.get_name();
    d->personForm->showDialog(-1, QString());
    d->personForm->setData(archive, {}, TelvarArchiveAccessInfo(), false, true);
    d->personForm->addPic(local);
}

void TempLibMainWidget::slotOperatorButtonClicked(ZNOperatorType type, QString data)
{
    if (type != ZNOperatorEnroll)
        return;
    for (const TempGroupInfo &s : d->strangers)
        if (s.get_id() == data.toInt()) {
            enrollOne(s);
            return;
        }
}

void TempLibMainWidget::slot_picLabAdd()
{
    const auto it = d->cardMap.find(qobject_cast<Piclab *>(sender()));
    if (it != d->cardMap.end())
        enrollOne(it->second);
}

void TempLibMainWidget::slot_picLabSearch()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card)
        return;
    ParamMap params;
    params.insert(QStringLiteral("url"), card->getPicurl());
    Q_EMIT gotoFunctionCard(FunctionFaceSearch, params);
}

void TempLibMainWidget::strangerEnrolled()
{
    const TempGroupInfo stranger = d->enrolling;
    d->enrolling = TempGroupInfo();
    if (stranger.get_id() <= 0) {
        slotAddPersonFinished();
        return;
    }
    TempLibBatchAdd::removeEnrolledStranger(this, stranger, [this](const QString &error) {
        if (error.isEmpty()) {
            slotAddPersonFinished();
            return;
        }
        setTips(error, 2);
        slotGoToPage(1, ui->pager->getCurPageSize());
    });
}

void TempLibMainWidget::slotAddPersonFinished()
{
    setTips(templib::tr_("TK_AddSuccess"), 1);
    slotGoToPage(1, ui->pager->getCurPageSize());
}

void TempLibMainWidget::on_pushButtonTempLibSet_clicked()
{
    if (!d->setDialog) {
        d->setDialog = new TempLibSetDialog(this);
        connect(d->setDialog, &TempLibSetDialog::tempSetFinished, this, &TempLibMainWidget::slotTempSetFinished);
    }
    d->setDialog->showSetDialog();
}

void TempLibMainWidget::slotTempSetFinished()
{
    setTips(templib::tr_("TK_SaveSuccess"), 1);
    slotGoToPage(1, ui->pager->getCurPageSize());
}
