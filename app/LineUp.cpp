/*
 * Steps down a diagonal and, past the bottom, restarts further right.
 */
#include "app/LineUp.h"

namespace kelo {

Point LineUp::next() {
    y_ += step_;
    if (y_ > bottom_) {
        y_ = start_;
        column_ += columnStep_;
    }
    return {column_ + y_, y_};
}

}  // namespace kelo
