#include "app/LineUp.h"

namespace kelo {

Point LineUp::next() {
    y_ += g_[kLineStep];
    if (y_ > bottom_) {
        y_ = g_[kLineStart];
        column_ += g_[kLineColumn];
    }
    return {column_ + y_, y_};
}

}  // namespace kelo
