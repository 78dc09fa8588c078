#include "stability/ProcessorOrder.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

namespace kw {

QString ProcessorOrder::Key(OrderKind kind)
{
    switch (kind) {
    case OrderKind::InTurn:
        return QStringLiteral("in_turn");
    case OrderKind::Distant:
        return QStringLiteral("distant");
    case OrderKind::Random:
        return QStringLiteral("random");
    }
    return QString();
}

std::optional<OrderKind> ProcessorOrder::KindOf(const QString& key)
{
    for (const OrderKind kind : {OrderKind::InTurn, OrderKind::Distant, OrderKind::Random})
        if (Key(kind) == key)
            return kind;
    return std::nullopt;
}

std::vector<std::vector<int>> ProcessorOrder::Cores(const std::vector<LogicalProcessor>& processors)
{
    std::vector<LogicalProcessor> sorted = processors;
    std::sort(sorted.begin(), sorted.end(),
              [](const LogicalProcessor& a, const LogicalProcessor& b) { return a.processor < b.processor; });
    std::map<std::pair<int, int>, std::size_t> known; // (package, core) -> index into cores
    std::vector<std::vector<int>> cores;
    for (const LogicalProcessor& p : sorted) {
        // A processor without its place is a core of its own.
        if (p.core && p.package) {
            const auto [at, added] = known.emplace(std::pair(*p.package, *p.core), cores.size());
            if (!added) {
                cores[at->second].push_back(p.processor);
                continue;
            }
        }
        cores.push_back({p.processor});
    }
    return cores;
}

std::vector<std::size_t> ProcessorOrder::Distant(std::size_t n)
{
    std::vector<std::size_t> order;
    const std::size_t half = (n + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        order.push_back(i);
        if (i + half < n)
            order.push_back(i + half);
    }
    return order;
}

std::vector<int> ProcessorOrder::ResumedAfter(std::vector<int> order, int running)
{
    const auto at = std::find(order.begin(), order.end(), running);
    if (at != order.end())
        std::rotate(order.begin(), std::next(at) == order.end() ? order.begin() : std::next(at), order.end());
    return order;
}

std::vector<int> ProcessorOrder::Arrange(const std::vector<LogicalProcessor>& processors) const
{
    std::vector<int> order;
    if (kind == OrderKind::InTurn) {
        for (const LogicalProcessor& p : processors)
            order.push_back(p.processor);
        std::sort(order.begin(), order.end());
        return order;
    }
    std::vector<std::vector<int>> cores = Cores(processors);
    std::vector<std::size_t> places;
    if (kind == OrderKind::Distant) {
        places = Distant(cores.size());
    } else {
        // Fisher and Yates with the standard's own generator, whose sequence for a seed is
        // fixed, and a plain modulo, so that a seed gives the same order everywhere.
        for (std::size_t i = 0; i < cores.size(); ++i)
            places.push_back(i);
        std::mt19937 random(seed);
        for (std::size_t i = places.size(); i > 1; --i)
            std::swap(places[i - 1], places[std::size_t(random() % i)]);
    }
    std::size_t threads = 0;
    for (const auto& core : cores)
        threads = std::max(threads, core.size());
    for (std::size_t round = 0; round < threads; ++round)
        for (const std::size_t place : places)
            if (round < cores[place].size())
                order.push_back(cores[place][round]);
    return order;
}

} // namespace kw
