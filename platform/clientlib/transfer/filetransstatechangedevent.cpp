/*
 * Fills the event once at construction; it has no setters, so a posted event stays as it was made,
 * and the destructor defined here releases nothing.
 */
#include "clientlib/transfer/filetransstatechangedevent.h"

FileTransStateChangedEvent::FileTransStateChangedEvent(TransType transType, int taskId, int fileCount,
                                                       int fileIndex, int percent, void *userData)
    : QEvent(EventType),
      m_transType(transType),
      m_taskId(taskId),
      m_fileCount(fileCount),
      m_fileIndex(fileIndex),
      m_percent(percent),
      m_userData(userData)
{
}

FileTransStateChangedEvent::~FileTransStateChangedEvent() = default;
