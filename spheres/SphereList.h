#pragma once
// The sphere lists: doubly linked through the elements' own `next` and
// `prev`, appended at the tail, each with a count that must always equal its
// length, since the data file stores the count in front of the records.
#include <cstdint>

namespace kelo {

template <typename T>
T* listTail(T* head) {
    while (head && head->next)
        head = head->next;
    return head;
}

// The element whose window is `window`, walking from the head; the window
// procedures find their sphere this way.
template <typename T, typename Window>
T* findByWindow(T* head, Window window) {
    for (; head; head = head->next)
        if (head->hwnd == window)
            return head;
    return nullptr;
}

// Links `element` at the tail; its own links are overwritten.
template <typename T>
void appendToList(T*& head, std::int32_t& count, T* element) {
    T* tail = listTail(head);
    element->prev = tail;
    element->next = nullptr;
    if (tail)
        tail->next = element;
    else
        head = element;
    ++count;
}

// Takes `element` out. Its own `next` and `prev` are left as they were: the
// caller links it elsewhere or deletes it.
template <typename T>
void unlinkFromList(T*& head, std::int32_t& count, T* element) {
    if (!element->prev) {
        head = element->next;
        if (head)
            head->prev = nullptr;
    } else {
        element->prev->next = element->next;
        if (element->next)
            element->next->prev = element->prev;
    }
    --count;
}

// Links the whole chain that starts at `chain` (`chainCount` elements) at the
// tail, as one piece.
template <typename T>
void appendChain(T*& head, std::int32_t& count, T* chain, std::int32_t chainCount) {
    count += chainCount;
    if (!chain)
        return;
    T* tail = listTail(head);
    chain->prev = tail;
    if (tail)
        tail->next = chain;
    else
        head = chain;
}

// Deletes every element from the tail back to the head.
template <typename T>
void deleteList(T*& head) {
    T* element = listTail(head);
    while (element) {
        T* before = element->prev;
        delete element;
        element = before;
    }
    head = nullptr;
}

}  // namespace kelo
