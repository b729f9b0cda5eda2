#pragma once

#include <lilv/lilv.h>

#include <memory>

/** lilv's worlds, nodes and node lists owned like any other object: each freed by lilv's own
    function when it goes out of scope. */
namespace lilvhandles
{
struct WorldDeleter
{
    void operator() (LilvWorld* world) const { lilv_world_free (world); }
};

struct NodeDeleter
{
    void operator() (LilvNode* node) const { lilv_node_free (node); }
};

struct NodesDeleter
{
    void operator() (LilvNodes* nodes) const { lilv_nodes_free (nodes); }
};

using World = std::unique_ptr<LilvWorld, WorldDeleter>;
using Node = std::unique_ptr<LilvNode, NodeDeleter>;
using Nodes = std::unique_ptr<LilvNodes, NodesDeleter>;
} // namespace lilvhandles
