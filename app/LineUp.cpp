#include "app/LineUp.h"

namespace kelo {

Point LineUp::next() {
    y_ += 40;
    if (y_ > bottom_) {
        y_ = 50;
        column_ += 100;
    }
    return {column_ + y_, y_};
}

}  // namespace kelo
