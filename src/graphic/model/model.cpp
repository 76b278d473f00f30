#include "graphic/model/model.hpp"

void drop_points(GraphicModel& model) {
    model.pending.point_count = model.pending.insert_index = 0;
    // Its indexes would point into points that are gone.
    model.drag.reset();
}
