#pragma once
// The broker password of a seat or a board: the whole of a file of its own (one trailing line
// break dropped), which this account owns and nobody else may read.

#include "records/result.h"

#include <QByteArray>

Result<QByteArray> readRoomPassword(const QString &path);
