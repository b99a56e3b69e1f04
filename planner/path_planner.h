#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forecast/path_forecast.h"
#include "ionosphere/reference_db.h"
#include "linkbudget/field_strength.h"
#include "planner/inprocess_ionosphere.h"

namespace zorvanta {

// The model's own code in this process and a connection of its own to the
// reference tables: the path function over many frequencies and points
// without a process per control point (the coverage map asks thousands).
// Every member is safe to call from several threads at once.
class PathPlanner {
  public:
    // dataDir: the model's DATA folder; databasePath: the reference tables
    // (dbPrognoz.sqlite), opened on a connection of the planner's own so
    // that its workers never share the window's. Throws DatabaseError.
    PathPlanner(const std::string& dataDir, const std::string& databasePath);
    // dataDirs: the folders the model's files are taken from, in order;
    // numberCache: a folder where their parsed numbers and the reference
    // tables are kept for the next process (none when empty).
    PathPlanner(const std::vector<std::string>& dataDirs, const std::string& databasePath,
                const std::string& numberCache = {});
    ~PathPlanner();

    // Every frequency of the request at every UT hour 0…23. Throws PathError.
    PathPlan plan(const PathRequest& request) const;

    // The first frequency of the request at one UT hour, the ionosphere
    // computed for that hour only (the coverage map's cell). Throws PathError.
    HourCell cell(const PathRequest& request, int hourUT) const;

    const LinkTables& tables() const { return *tables_; }
    IonosphereSource& ionosphere() const { return *ionosphere_; }
    InProcessIonosphere& inProcess() const { return *ionosphere_; }

  private:
    std::unique_ptr<InProcessIonosphere> ionosphere_;
    std::unique_ptr<ReferenceDatabase> db_;
    std::unique_ptr<LinkTables> tables_;
};

}  // namespace zorvanta
