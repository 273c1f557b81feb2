#include "engine/capture/object_dropping_run.h"

#include "engine/document/engine_alloc.h"

// Everything here is called from engine frames or calls into them: plain C data only, engine
// errors only.

namespace {

struct DroppingProcessor {
    pdf_processor super;  // first: the engine hands this back as its processor
    pdf_processor* run;   // the engine's run processor, owned
    ObjectDropPlan* plan;
    // The operators whose objects the interpreter loads before it hands them over, as set up;
    // cleared on the processor while one such object is skipped.
    pdf_processor loading;
    bool skipping;
};

DroppingProcessor* Self(pdf_processor* proc) {
    return reinterpret_cast<DroppingProcessor*>(proc);
}

// The operators the interpreter loads an object for only when a processor takes them, each
// visited on two processors side by side.
template <typename Visit>
void ForEachLoadingOperator(pdf_processor* a, pdf_processor* b, Visit visit) {
    visit(a->op_Tf, b->op_Tf);
    visit(a->op_CS, b->op_CS);
    visit(a->op_cs, b->op_cs);
    visit(a->op_SC_pattern, b->op_SC_pattern);
    visit(a->op_sc_pattern, b->op_sc_pattern);
    visit(a->op_SC_shade, b->op_SC_shade);
    visit(a->op_sc_shade, b->op_sc_shade);
    visit(a->op_gs_SMask, b->op_gs_SMask);
    visit(a->op_BI, b->op_BI);
    visit(a->op_sh, b->op_sh);
    visit(a->op_Do_image, b->op_Do_image);
    visit(a->op_Do_form, b->op_Do_form);
}

void CopyLoadingOperators(pdf_processor* to, pdf_processor* from) {
    ForEachLoadingOperator(to, from, [](auto& mine, auto& theirs) { mine = theirs; });
}

// After the operator handed at a skip position, the next object is not loaded: the operators
// that load one are cleared until the interpreter hands over the next operator.
void SkipNextObjectWhereAsked(DroppingProcessor* self) {
    const ObjectDropPlan* plan = self->plan;
    for (int i = 0; i < plan->skips; ++i) {
        if (plan->skipAt[i] != plan->handed) continue;
        ForEachLoadingOperator(&self->super, &self->super, [](auto& op, auto&) { op = nullptr; });
        self->skipping = true;
        return;
    }
}

void BeginOperator(DroppingProcessor* self) {
    if (self->skipping) {
        CopyLoadingOperators(&self->super, &self->loading);
        self->skipping = false;
    }
    // The interpreter counts marked content hidden on this processor; the run processor
    // reads its own count.
    self->run->hidden = self->super.hidden;
    // Only a refusal met by this operator can lose it: one the engine went past before is not.
    TakeOversizedRefusal();
}

void EndOperator(DroppingProcessor* self) {
    // Nor can the interpreter's failure between operators be one met inside the last.
    TakeOversizedRefusal();
    ++self->plan->handed;
    SkipNextObjectWhereAsked(self);
}

// From within a catch: an impossible request loses the operator; any other error goes on to
// the interpreter, which ends or goes past it as it would without this processor.
void DropOrRethrow(fz_context* ctx, DroppingProcessor* self) {
    if (fz_caught(ctx) == FZ_ERROR_MEMORY && TakeOversizedRefusal()) {
        ++self->plan->dropped;
        return;
    }
    fz_rethrow(ctx);
}

template <typename Op, Op Member>
struct Forward;

template <typename... Args, void (*pdf_processor::*Member)(fz_context*, pdf_processor*, Args...)>
struct Forward<void (*pdf_processor::*)(fz_context*, pdf_processor*, Args...), Member> {
    static void Call(fz_context* ctx, pdf_processor* proc, Args... args) {
        DroppingProcessor* self = Self(proc);
        BeginOperator(self);
        pdf_processor* run = self->run;
        fz_try(ctx) {
            (run->*Member)(ctx, run, args...);
        }
        fz_catch(ctx) {
            DropOrRethrow(ctx, self);
        }
        EndOperator(self);
    }
};

#define PAGINOR_FORWARD(op) \
    self->super.op =        \
        run->op ? &Forward<decltype(&pdf_processor::op), &pdf_processor::op>::Call : nullptr

void ForwardAll(DroppingProcessor* self, pdf_processor* run) {
    PAGINOR_FORWARD(op_w);
    PAGINOR_FORWARD(op_j);
    PAGINOR_FORWARD(op_J);
    PAGINOR_FORWARD(op_M);
    PAGINOR_FORWARD(op_d);
    PAGINOR_FORWARD(op_ri);
    PAGINOR_FORWARD(op_i);
    PAGINOR_FORWARD(op_gs_begin);
    PAGINOR_FORWARD(op_gs_BM);
    PAGINOR_FORWARD(op_gs_ca);
    PAGINOR_FORWARD(op_gs_CA);
    PAGINOR_FORWARD(op_gs_SMask);
    PAGINOR_FORWARD(op_gs_end);
    PAGINOR_FORWARD(op_q);
    PAGINOR_FORWARD(op_Q);
    PAGINOR_FORWARD(op_cm);
    PAGINOR_FORWARD(op_m);
    PAGINOR_FORWARD(op_l);
    PAGINOR_FORWARD(op_c);
    PAGINOR_FORWARD(op_v);
    PAGINOR_FORWARD(op_y);
    PAGINOR_FORWARD(op_h);
    PAGINOR_FORWARD(op_re);
    PAGINOR_FORWARD(op_S);
    PAGINOR_FORWARD(op_s);
    PAGINOR_FORWARD(op_F);
    PAGINOR_FORWARD(op_f);
    PAGINOR_FORWARD(op_fstar);
    PAGINOR_FORWARD(op_B);
    PAGINOR_FORWARD(op_Bstar);
    PAGINOR_FORWARD(op_b);
    PAGINOR_FORWARD(op_bstar);
    PAGINOR_FORWARD(op_n);
    PAGINOR_FORWARD(op_W);
    PAGINOR_FORWARD(op_Wstar);
    PAGINOR_FORWARD(op_BT);
    PAGINOR_FORWARD(op_ET);
    PAGINOR_FORWARD(op_Tc);
    PAGINOR_FORWARD(op_Tw);
    PAGINOR_FORWARD(op_Tz);
    PAGINOR_FORWARD(op_TL);
    PAGINOR_FORWARD(op_Tf);
    PAGINOR_FORWARD(op_Tr);
    PAGINOR_FORWARD(op_Ts);
    PAGINOR_FORWARD(op_Td);
    PAGINOR_FORWARD(op_TD);
    PAGINOR_FORWARD(op_Tm);
    PAGINOR_FORWARD(op_Tstar);
    PAGINOR_FORWARD(op_TJ);
    PAGINOR_FORWARD(op_Tj);
    PAGINOR_FORWARD(op_squote);
    PAGINOR_FORWARD(op_dquote);
    PAGINOR_FORWARD(op_d0);
    PAGINOR_FORWARD(op_d1);
    PAGINOR_FORWARD(op_CS);
    PAGINOR_FORWARD(op_cs);
    PAGINOR_FORWARD(op_SC_pattern);
    PAGINOR_FORWARD(op_sc_pattern);
    PAGINOR_FORWARD(op_SC_shade);
    PAGINOR_FORWARD(op_sc_shade);
    PAGINOR_FORWARD(op_SC_color);
    PAGINOR_FORWARD(op_sc_color);
    PAGINOR_FORWARD(op_G);
    PAGINOR_FORWARD(op_g);
    PAGINOR_FORWARD(op_RG);
    PAGINOR_FORWARD(op_rg);
    PAGINOR_FORWARD(op_K);
    PAGINOR_FORWARD(op_k);
    PAGINOR_FORWARD(op_BI);
    PAGINOR_FORWARD(op_sh);
    PAGINOR_FORWARD(op_Do_image);
    PAGINOR_FORWARD(op_Do_form);
    PAGINOR_FORWARD(op_MP);
    PAGINOR_FORWARD(op_DP);
    PAGINOR_FORWARD(op_BMC);
    PAGINOR_FORWARD(op_BDC);
    PAGINOR_FORWARD(op_EMC);
    PAGINOR_FORWARD(op_BX);
    PAGINOR_FORWARD(op_EX);
    PAGINOR_FORWARD(op_gs_OP);
    PAGINOR_FORWARD(op_gs_op);
    PAGINOR_FORWARD(op_gs_OPM);
    PAGINOR_FORWARD(op_gs_UseBlackPtComp);
    PAGINOR_FORWARD(op_END);
}

#undef PAGINOR_FORWARD

void CloseDropping(fz_context* ctx, pdf_processor* proc) {
    pdf_close_processor(ctx, Self(proc)->run);
}

void DropDropping(fz_context* ctx, pdf_processor* proc) {
    pdf_drop_processor(ctx, Self(proc)->run);
}

// Takes `run` over, dropping it on failure.
pdf_processor* NewDroppingProcessor(fz_context* ctx, pdf_processor* run, ObjectDropPlan* plan) {
    DroppingProcessor* self = nullptr;
    fz_var(self);
    fz_try(ctx) {
        self = static_cast<DroppingProcessor*>(pdf_new_processor(ctx, sizeof(DroppingProcessor)));
    }
    fz_catch(ctx) {
        pdf_drop_processor(ctx, run);
        fz_rethrow(ctx);
    }
    self->run = run;
    self->plan = plan;
    self->super.close_processor = CloseDropping;
    self->super.drop_processor = DropDropping;
    self->super.usage = run->usage;
    ForwardAll(self, run);
    CopyLoadingOperators(&self->loading, &self->super);
    SkipNextObjectWhereAsked(self);
    return &self->super;
}

// The colour space a page's blending group is painted in, kept for the caller; null for none.
fz_colorspace* PageGroupColorspace(fz_context* ctx, pdf_page* page,
                                   fz_default_colorspaces* defaults) {
    pdf_obj* group = pdf_page_group(ctx, page);
    if (!group) return fz_keep_colorspace(ctx, fz_default_output_intent(ctx, defaults));
    pdf_obj* named = pdf_dict_get(ctx, group, PDF_NAME(CS));
    if (!named) return nullptr;
    fz_colorspace* colorspace = nullptr;
    fz_var(colorspace);
    fz_try(ctx) {
        colorspace = pdf_load_colorspace(ctx, named);
    }
    fz_catch(ctx) {
        fz_rethrow_if(ctx, FZ_ERROR_TRYLATER);
        fz_rethrow_if(ctx, FZ_ERROR_ABORT);
        colorspace = nullptr;
    }
    if (colorspace && !fz_is_valid_blend_colorspace(ctx, colorspace)) {
        fz_drop_colorspace(ctx, colorspace);
        colorspace = nullptr;
    }
    return colorspace;
}

// Closes a processor whose run failed, so that its states and groups end as after a run that
// ended well; what the close meets is the failed run's.
void CloseQuietly(fz_context* ctx, pdf_processor* proc) {
    if (!proc) return;
    fz_try(ctx) {
        pdf_close_processor(ctx, proc);
    }
    fz_catch(ctx) {
        // Nothing more is lost than the run lost.
    }
}

void RunContents(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm, fz_cookie* cookie,
                 ObjectDropPlan* plan) {
    fz_default_colorspaces* defaults = nullptr;
    fz_colorspace* groupColorspace = nullptr;
    pdf_processor* proc = nullptr;
    fz_var(defaults);
    fz_var(groupColorspace);
    fz_var(proc);
    fz_try(ctx) {
        defaults = pdf_load_default_colorspaces(ctx, page->doc, page);
        if (defaults) fz_set_default_colorspaces(ctx, dev, defaults);
        fz_rect mediabox;
        fz_matrix pageCtm;
        pdf_page_transform(ctx, page, &mediabox, &pageCtm);
        const fz_matrix runCtm = fz_concat(pageCtm, ctm);
        if (page->transparency) {
            groupColorspace = PageGroupColorspace(ctx, page, defaults);
            fz_begin_group(ctx, dev, fz_transform_rect(mediabox, runCtm), groupColorspace, 1, 0, 0,
                           1);
        }
        proc = NewDroppingProcessor(
            ctx, pdf_new_run_processor(ctx, dev, runCtm, "View", nullptr, defaults, cookie), plan);
        pdf_process_contents(ctx, proc, page->doc, pdf_page_resources(ctx, page),
                             pdf_page_contents(ctx, page), cookie);
        pdf_close_processor(ctx, proc);
        if (page->transparency) fz_end_group(ctx, dev);
    }
    fz_catch(ctx) {
        // Read before the processor is closed: the engine warns of what it closes, and a
        // warning's reader takes the refusal.
        plan->impossible = fz_caught(ctx) == FZ_ERROR_MEMORY && TakeOversizedRefusal();
        CloseQuietly(ctx, proc);
        pdf_drop_processor(ctx, proc);
        fz_drop_colorspace(ctx, groupColorspace);
        fz_drop_default_colorspaces(ctx, defaults);
        fz_rethrow(ctx);
    }
    pdf_drop_processor(ctx, proc);
    fz_drop_colorspace(ctx, groupColorspace);
    fz_drop_default_colorspaces(ctx, defaults);
}

}  // namespace

void RunPageDroppingObjects(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm,
                            fz_cookie* cookie, ObjectDropPlan* plan) {
    plan->handed = 0;
    plan->dropped = 0;
    plan->impossible = false;
    RunContents(ctx, page, dev, ctm, cookie, plan);
    pdf_run_page_annots(ctx, page, dev, ctm, cookie);
    pdf_run_page_widgets(ctx, page, dev, ctm, cookie);
}
