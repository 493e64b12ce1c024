#pragma once

#include "engine/matrix/ModulationMatrix.h"

#include <array>
#include <atomic>
#include <memory>

// Route, processor, bus-lag and movement parameters held by the test, wired into a pointer table
// the way the processor wires the parameter state's value cells, all at their layout defaults.
struct MatrixTestParameters
{
    enum Column { on, src, srcMovement, via, viaMovement, dst, amount, depth, mode, slew, curve, curveParam, min, max, orderEntry };

    MatrixTestParameters()
    {
        for (int n = 0; n < 48; ++n)
            for (int c = 0; c < 15; ++c)
            {
                auto& cell = routeCells[(size_t) n][(size_t) c];
                cell.store (defaultOf ((Column) c, n));
                tables.routeParameterValues[(size_t) n][(size_t) c] = &cell;
            }
        for (size_t i = 0; i < modulatorCells.size(); ++i)
        {
            // Bus lags 0; then per processor type "Sum", inputs "None", param 0.5.
            const size_t within = i < 4 ? 99 : (i - 4) % 4;
            modulatorCells[i].store (within == 0 ? 1.0f : (within == 3 ? 0.5f : 0.0f));
            tables.modulatorParameterValues[i] = &modulatorCells[i];
        }
        for (size_t i = 0; i < movementCells.size(); ++i)
        {
            movementCells[i].store (0.0f);
            tables.movementParameterValues[i] = &movementCells[i];
        }
    }

    static float defaultOf (Column c, int routeIndex)
    {
        switch (c)
        {
            case mode: return 2.0f;
            case curveParam: return 0.5f;
            case max: return 1.0f;
            case orderEntry: return (float) (routeIndex + 1);
            default: return 0.0f;
        }
    }

    // route is 1-based, as the parameter identifiers.
    void set (int route, Column c, float v) { routeCells[(size_t) route - 1][(size_t) c].store (v); }
    float get (int route, Column c) const { return routeCells[(size_t) route - 1][(size_t) c].load(); }

    // A route that is on, from source to destination.
    void route (int routeNumber, int source, int destination, float amountValue, int modeValue, int curveValue = 0)
    {
        set (routeNumber, on, 1.0f);
        set (routeNumber, src, (float) source);
        set (routeNumber, dst, (float) destination);
        set (routeNumber, amount, amountValue);
        set (routeNumber, mode, (float) modeValue);
        set (routeNumber, curve, (float) curveValue);
    }

    void setBusLag (int bus, float ms) { modulatorCells[(size_t) bus - 1].store (ms); }
    // processor is 1-based; entry 0 type, 1 input A, 2 input B, 3 param.
    void setProcessor (int processor, int entry, float v) { modulatorCells[4 + (size_t) (processor - 1) * 4 + (size_t) entry].store (v); }
    void setMovementPolarity (float v) { movementCells[1].store (v); }
    void removeRouteParameter (int route, Column c) { tables.routeParameterValues[(size_t) route - 1][(size_t) c] = nullptr; }

    std::array<std::array<std::atomic<float>, 15>, 48> routeCells;
    std::array<std::atomic<float>, 20> modulatorCells;
    std::array<std::atomic<float>, 10> movementCells;
    ParameterPointerTables tables;
};

// A matrix ready at a rate, with its snapshot.
struct MatrixRig
{
    explicit MatrixRig (double rate = 48000.0)
    {
        matrix = std::make_unique<ModulationMatrix>();
        snapshot = std::make_unique<ModulationSnapshot>();
        matrix->resetForNewRate (rate, *snapshot);
    }

    void refresh() { matrix->refresh (parameters.tables); matrix->beginBlock(); }

    // One sample with the given sources; returns the final slot values.
    const ModulationMatrix::SlotArray& step()
    {
        working = sources;
        matrix->evaluate (working, base, final);
        return final;
    }

    // The sources an in-order reference of the last step reads: the buses from 0 and the
    // processors as the matrix formed them.
    ModulationSourceArray referenceSources() const
    {
        auto work = sources;
        for (int b = 0; b < 4; ++b)
            work[(size_t) (12 + b)] = 0.0f;
        for (int p = 0; p < numModulationProcessors; ++p)
            work[(size_t) (firstProcessorSource + p)] = working[(size_t) (firstProcessorSource + p)];
        return work;
    }

    MatrixTestParameters parameters;
    std::unique_ptr<ModulationMatrix> matrix;
    std::unique_ptr<ModulationSnapshot> snapshot;
    ModulationSourceArray sources {};
    ModulationSourceArray working {};
    ModulationMatrix::SlotArray base {};
    ModulationMatrix::SlotArray final {};
};
