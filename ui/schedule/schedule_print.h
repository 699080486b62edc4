#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "schedule/text/schedule_table.h"

class QPagedPaintDevice;

namespace polvenka::ui {

// What a printed schedule holds: a title, the loan's conditions as caption and value pairs, the
// table with its column titles, and paragraphs of notes after it.
struct PrintedSchedule {
    QString title;
    std::vector<std::pair<QString, QString>> conditions;
    std::vector<std::string> columnTitles;
    std::vector<schedule::TableRow> rows;
    QStringList notes;
};

// Told after each page is finished, with the number of pages; false stops the printing.
using PageDone = std::function<bool(int done, int pages)>;

// Draws the schedule page by page straight onto the device: the title and the conditions two to
// a line on the first page, the table with its column titles on every page, then the notes.
// Returns false where pageDone stopped it.
bool printSchedule(QPagedPaintDevice* device, const QFont& font, const PrintedSchedule& content,
                   const PageDone& pageDone = {});

}  // namespace polvenka::ui
