#include "platform/report/formula_ast.h"

namespace report {

FormulaNode::~FormulaNode()
{
    // Children are taken over before they die, so every node is freed from this loop with no
    // children of its own left to recurse into.
    std::vector<std::unique_ptr<FormulaNode>> pending = std::move(args);
    while (!pending.empty()) {
        std::unique_ptr<FormulaNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& arg : node->args)
            pending.push_back(std::move(arg));
        node->args.clear();
    }
}

} // namespace report
