#pragma once
// One store item. The host delivers it as three separate values; this record
// groups them for code that wants to keep one.
#include <cstdint>
#include <string>
#include <utility>

namespace bridge {

struct Product {
    int32_t index = 0;  // position on the store screen ("item" + index)
    std::string title;
    std::string price;  // already formatted by the host

    Product() = default;
    Product(int32_t index, std::string title, std::string price)
        : index(index), title(std::move(title)), price(std::move(price)) {}

    friend bool operator==(const Product&, const Product&) = default;
};

}  // namespace bridge

// The record is known by its plain name throughout the core.
using Product = bridge::Product;
